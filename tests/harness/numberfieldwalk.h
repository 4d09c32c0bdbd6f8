// The walk over every number field of a program's windows: a window (a
// dialog, a page, a tool window) is searched for its number fields by their
// class, then brought through the states its drop-down lists, tabs, radio
// buttons, check boxes and buttons give, and every field shown in every
// state with a range not met before gets the same sequences, their expected
// results taken from the field's range:
//   - select all and type a value of the range (and, where the range goes
//     below 0, a negative value over a negative one);
//   - a refused key in the middle of the text, then the digits after it;
//   - a paste of a value of the range, and of one past its top;
//   - a half-typed text, then OK: the window stays, a message names the
//     range, the field has the focus;
//   - the range's ends typed, and one past each.
// A list whose cells open editors is clicked on a cell of each column, so a
// number field it opens over a cell is found too. For test programs that
// link Qt's test library, the controls and the fake relay.
//
// The walk checks what the fields hold, never how the window looks, so a
// walked window does not repaint while it is walked: on the offscreen
// platform every state change of a page would otherwise repaint its labels,
// lists and buttons, hundreds of thousands of paints in one editor's walk.
// A window's controls are found once per state change, and a control a
// state change took away is passed over by its watched widget.
#pragma once
#include "controls/listedit.h"
#include "controls/numberfield.h"
#include "shell/shelldlg.h"
#include "tests/relay/fakerelay.h"
#include "platform/gui/controls.h"
#include "platform/gui/dialog.h"
#include "platform/gui/listctrl.h"
#include "platform/gui/menu.h"
#include "platform/gui/modal.h"
#include "platform/gui/wnd.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace numberwalk {

// What the walk found in one window.
struct WindowReport {
    std::string name;
    std::set<UINT> fields;                                    // the number fields' ids
    std::set<std::tuple<UINT, long, long, int, bool>> ranges; // id, low, high, decimals, hex
    std::set<UINT> okDisabled;                                // fields whose half-typed step found OK disabled
    std::set<UINT> plainNumbers;                              // plain edits that showed a number
    std::vector<std::string> failures;
};

class CNumberFieldWalk {
public:
    // `messages`: where the program's message boxes are recorded (the test's
    // modal hook appends to it).
    explicit CNumberFieldWalk(std::vector<CString>& messages) : m_messages(messages) {}

    // Walks `window`. `okOwner` is the dialog whose OK a half-typed text must
    // not pass (null: a window without OK, whose fields are typed only);
    // `name` heads the window's line of the report.
    void Walk(CWnd* window, CDialog* okOwner, const std::string& name)
    {
        if (!window || !window->GetSafeHwnd())
            return;
        WindowReport& report = Report(name);
        // A button of this window may open another that is walked too.
        const auto outer = std::make_pair(m_okOwner, m_window);
        m_okOwner = okOwner;
        m_window = window;
        if (okOwner && !okOwner->IsWindowVisible()) {
            okOwner->ShowWindow(SW_SHOW);
            vlm::PumpMessages(0);
        }
        const NoRepaint quiet(window->GetWidget()->window());
        SweepFields(report);
        // The states the window's own controls give, each once.
        for (int pass = 0; pass < 2 && Alive(); ++pass)
            for (const Control& c : Controls()) {
                if (!Alive() || !StillThere(c))
                    break;
                CWnd* w = c.wnd;
                QWidget* qw = w->GetWidget();
                if (!qw || !qw->isVisibleTo(qw->window()) || !qw->isEnabled())
                    continue;
                if (auto* combo = qobject_cast<QComboBox*>(qw); combo && pass == 0)
                    SweepCombo(combo, report);
                else if (auto* tabs = qw->findChild<QTabBar*>(); tabs && pass == 0 && dynamic_cast<CTabCtrl*>(w))
                    SweepTabs(tabs, report);
                else if (auto* button = qobject_cast<QAbstractButton*>(qw); button && pass == 1)
                    SweepButton(button, w, report);
                else if (auto* list = dynamic_cast<CListCtrl*>(w); list && pass == 1)
                    SweepListCells(list, report);
            }
        std::tie(m_okOwner, m_window) = outer;
    }

    const std::map<std::string, WindowReport>& Reports() const { return m_reports; }
    int FieldCount() const
    {
        int n = 0;
        for (const auto& [name, r] : m_reports)
            n += int(r.fields.size());
        return n;
    }
    // Whether a window with this caption was walked with number fields shown
    // in it.
    bool Reached(const std::string& caption) const
    {
        for (const auto& [name, r] : m_reports)
            if (name.rfind(caption + " (template", 0) == 0 && !r.fields.empty())
                return true;
        return false;
    }
    // The summary: per window the fields found and the ranges they took, and
    // every failed expectation.
    void Print(std::ostream& out) const
    {
        int ranges = 0;
        for (const auto& [name, r] : m_reports) {
            out << name << ": " << r.fields.size() << " number field(s), " << r.ranges.size() << " range(s) walked";
            if (!r.okDisabled.empty())
                out << ", OK disabled for the half-typed step of " << r.okDisabled.size();
            out << (r.failures.empty() ? ", all sequences as expected" : "") << "\n";
            for (const std::string& f : r.failures)
                out << "    " << f << "\n";
            ranges += int(r.ranges.size());
        }
        out << "total: " << FieldCount() << " number fields in " << m_reports.size() << " windows, " << ranges
            << " ranges walked\n";
    }
    void ExpectNoFailures() const
    {
        for (const auto& [name, r] : m_reports)
            for (const std::string& f : r.failures)
                ADD_FAILURE() << name << ": " << f;
    }

private:
    WindowReport& Report(const std::string& name)
    {
        WindowReport& r = m_reports[name];
        r.name = name;
        return r;
    }
    bool Alive() const { return m_window && m_window->GetSafeHwnd() && (!m_okOwner || m_okOwner->IsWindowVisible()); }

    // A top-level window that does not repaint while it is walked; it
    // repaints once after.
    class NoRepaint {
    public:
        explicit NoRepaint(QWidget* top) : m_top(top), m_was(top->updatesEnabled()) { top->setUpdatesEnabled(false); }
        ~NoRepaint()
        {
            if (m_top)
                m_top->setUpdatesEnabled(m_was);
        }
        NoRepaint(const NoRepaint&) = delete;
        NoRepaint& operator=(const NoRepaint&) = delete;

    private:
        QPointer<QWidget> m_top;
        bool m_was;
    };

    // A control of the walked window with its widget watched: a state
    // change may take the control away, its object with it.
    struct Control {
        CWnd* wnd;
        QPointer<QWidget> widget;
    };
    std::vector<Control> Controls() const
    {
        std::vector<Control> out;
        for (CWnd* w : m_window->GetDescendantWindows())
            out.push_back({w, w->GetWidget()});
        return out;
    }
    // Whether the control is still the same window in the walked one.
    bool StillThere(const Control& c) const
    {
        QWidget* top = m_window->GetWidget();
        return c.widget && top && CWnd::FromWidget(c.widget) == c.wnd && top->isAncestorOf(c.widget);
    }

    // A text a plain edit shows that is a number: digits, a sign before
    // them, a point among them.
    static bool LooksLikeNumber(const QString& text)
    {
        static const QRegularExpression kNumber("^[-+]?[0-9]+(\\.[0-9]+)?$");
        return kNumber.match(text.trimmed()).hasMatch();
    }

    // Whether a plain edit takes a letter typed at its end: a text field
    // does (its text is put back), a number field does not.
    static bool TakesALetter(CWnd* w, QLineEdit* line)
    {
        CString kept;
        w->GetWindowText(kept);
        line->setFocus();
        line->end(false);
        QTest::keyClicks(line, "x");
        vlm::PumpMessages(0);
        const bool took = line->text().contains('x');
        if (took)
            w->SetWindowText(kept);
        return took;
    }

    // Every number field shown and enabled whose range is new gets the
    // sequences. An editable plain edit that shows a number, or that its
    // template makes a digits-only edit, and refuses a letter is a number
    // field not built on the one, and fails.
    void SweepFields(WindowReport& report)
    {
        for (CWnd* w : m_window->GetDescendantWindows()) {
            // The truth table's output cells are grid cell editors that take
            // binary digits only, keyed or pasted (the dialog's test drives them).
            if (auto* line = qobject_cast<QLineEdit*>(w->GetWidget());
                line && !dynamic_cast<CNumberField*>(w) && !dynamic_cast<CGridCellEdit*>(w) &&
                line->isVisibleTo(line->window()) && line->isEnabled() && !line->isReadOnly() &&
                (LooksLikeNumber(line->text()) || (w->GetStyle() & ES_NUMBER)) &&
                report.plainNumbers.insert(w->GetDlgCtrlID()).second && !TakesALetter(w, line))
                report.failures.push_back("edit " + std::to_string(w->GetDlgCtrlID()) + " shows \"" +
                                          line->text().toStdString() +
                                          "\" and refuses a letter, but is no number field");
            auto* field = dynamic_cast<CNumberField*>(w);
            if (!field || !Alive() || !field->IsVisibleInWindow() || !field->IsWindowEnabled())
                continue;
            const NumberFormat f = field->Format();
            const UINT id = field->GetDlgCtrlID();
            report.fields.insert(id);
            if (!report.ranges.insert({id, f.Low, f.High, f.Decimals, f.Hex}).second)
                continue;
            Sequences(*field, report);
        }
    }

    void SweepCombo(QComboBox* combo, WindowReport& report)
    {
        // The first entries and the last: lists of records show the same
        // fields for every further entry.
        constexpr int kEntries = 16;
        const int count = combo->count();
        for (int i = 0; i < count && Alive(); ++i) {
            if (i >= kEntries && i != count - 1)
                continue;
            combo->setCurrentIndex(i);
            emit combo->activated(i);
            vlm::PumpMessages(0);
            if (!Alive())
                return;
            SweepFields(report);
        }
    }
    void SweepTabs(QTabBar* tabs, WindowReport& report)
    {
        for (int i = 0; i < tabs->count() && Alive(); ++i) {
            QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
            vlm::PumpMessages(0);
            if (!Alive())
                return;
            SweepFields(report);
            // The page's own lists and buttons.
            for (const Control& c : Controls())
                if (Alive() && StillThere(c))
                    if (auto* combo = qobject_cast<QComboBox*>(c.widget.data());
                        combo && combo->isVisibleTo(combo->window()) && combo->isEnabled())
                        SweepCombo(combo, report);
        }
    }
    void SweepButton(QAbstractButton* button, CWnd* w, WindowReport& report)
    {
        const UINT id = w->GetDlgCtrlID();
        // OK, Cancel, Close and Help end or leave the window.
        if (id == UINT(IDOK) || id == UINT(IDCANCEL) || id == ID_HELP)
            return;
        const QString text = button->text().remove('&');
        if (text == "Close" || text == "Exit" || text == "Delete" || text == "Help")
            return;
        button->click();
        vlm::PumpMessages(0);
        if (Alive())
            SweepFields(report);
        if (Alive() && qobject_cast<QCheckBox*>(button)) {
            button->click(); // back as it was
            vlm::PumpMessages(0);
        }
    }
    void SweepListCells(CListCtrl* list, WindowReport& report)
    {
        QWidget* lw = list->GetClientWidget();
        if (!lw || list->GetItemCount() == 0 || !Alive())
            return;
        CRect row;
        if (!list->GetItemRect(0, &row, LVIR_BOUNDS))
            return;
        auto* header = list->GetHeaderCtrl();
        const int columns = header ? header->GetItemCount() : 1;
        int x = 0;
        for (int c = 0; c < columns && Alive(); ++c) {
            const int width = list->GetColumnWidth(c);
            if (width > 0) {
                QTest::mouseClick(lw, Qt::LeftButton, Qt::NoModifier, QPoint(x + width / 2, row.CenterPoint().y));
                vlm::PumpMessages(0);
                SweepFields(report);
                list->SetFocus();
                vlm::PumpMessages(0);
            }
            x += width;
        }
    }

    // ---- the sequences of one field
    void Fail(WindowReport& report, const CNumberField& field, const NumberFormat& f, const std::string& what)
    {
        std::ostringstream s;
        s << "field " << field.GetDlgCtrlID() << " (" << NumberRangeText(f).GetString() << "): " << what;
        report.failures.push_back(s.str());
    }
    static std::string Plain(const NumberFormat& f, long v)
    {
        NumberFormat plain = f;
        plain.Width = 0;
        plain.Plus = false;
        return NumberTextOf(plain, v).GetString();
    }
    std::string Text(const CNumberField& field) const
    {
        CString t;
        field.GetWindowText(t);
        return t.GetString();
    }
    // Everything selected, then the keys, as the user types them.
    std::string TypeAll(CNumberField& field, const std::string& keys)
    {
        QWidget* w = field.GetWidget();
        w->setFocus();
        field.SetSel(0, -1);
        QTest::keyClicks(w, QString::fromLatin1(keys.c_str()));
        vlm::PumpMessages(0);
        return Text(field);
    }
    void Paste(CNumberField& field, const std::string& text)
    {
        QApplication::clipboard()->setText(QString::fromLatin1(text.c_str()));
        field.GetWidget()->setFocus();
        field.SetSel(0, -1);
        QTest::keyClick(field.GetWidget(), Qt::Key_V, Qt::ControlModifier);
        vlm::PumpMessages(0);
    }

    // The window's other shown number fields that hold no value get their
    // lowest; returned with the texts they had.
    std::vector<std::pair<CNumberField*, CString>> FillOtherEmptyFields(const CNumberField& field)
    {
        std::vector<std::pair<CNumberField*, CString>> filled;
        for (CWnd* w : m_window->GetDescendantWindows()) {
            auto* other = dynamic_cast<CNumberField*>(w);
            if (!other || other == &field || !other->IsVisibleInWindow() || !other->IsWindowEnabled() ||
                other->Value())
                continue;
            CString text;
            other->GetWindowText(text);
            filled.push_back({other, text});
            other->SetValue(other->Format().Low);
        }
        return filled;
    }

    void Sequences(CNumberField& field, WindowReport& report)
    {
        const NumberFormat f = field.Format();
        const CString before = [&] {
            CString t;
            field.GetWindowText(t);
            return t;
        }();
        auto expectValue = [&](const char* step, long want) {
            const std::optional<long> v = field.Value();
            if (!v || *v != want)
                Fail(report, field, f, std::string(step) + ": shows \"" + Text(field) + "\", not " + Plain(f, want));
        };
        // A value of the range: the middle, and not below 1 where the range reaches it.
        const long middle = std::max(f.Low + (f.High - f.Low) / 2, std::min(f.High, std::max(f.Low, 1L)));
        if (TypeAll(field, Plain(f, middle)) != Plain(f, middle))
            Fail(report, field, f, "select all, " + Plain(f, middle) + ": shows \"" + Text(field) + "\"");
        expectValue("a value typed over the whole text", middle);
        if (f.Low < 0) {
            field.SetValue(f.Low / 2);
            TypeAll(field, Plain(f, f.Low / 3));
            expectValue("a negative value typed over a negative one", f.Low / 3);
        }
        // A refused key in the middle, then the rest of the digits.
        {
            std::string s = Plain(f, f.High);
            if (f.WholeDigits() >= 2 && s.size() < 2)
                s = "0" + s;
            QWidget* w = field.GetWidget();
            w->setFocus();
            field.SetSel(0, -1);
            QTest::keyClicks(w, QString::fromLatin1(s.substr(0, 1).c_str()));
            int start = 0, end = 0;
            field.GetSel(start, end);
            const std::string kept = Text(field);
            QTest::keyClicks(w, "x");
            int start2 = 0, end2 = 0;
            field.GetSel(start2, end2);
            if (Text(field) != kept || start2 != start || end2 != end)
                Fail(report, field, f, "a refused key changed \"" + kept + "\" to \"" + Text(field) + "\"");
            QTest::keyClicks(w, QString::fromLatin1(s.substr(1).c_str()));
            vlm::PumpMessages(0);
            if (Text(field) != s)
                Fail(report, field, f,
                     "a refused key mid-text, then the digits: \"" + Text(field) + "\", not \"" + s + "\"");
        }
        // Pastes.
        Paste(field, Plain(f, f.Low));
        expectValue("a paste of the lowest value", f.Low);
        const std::string low = Text(field);
        Paste(field, Plain(f, f.High + 1));
        if (Text(field) != low)
            Fail(report, field, f, "a paste past the top changed the text to \"" + Text(field) + "\"");
        // A half-typed text, then OK.
        CWnd* ok = m_okOwner ? m_okOwner->GetDlgItem(IDOK) : nullptr;
        if (m_okOwner && Alive() && ok && !ok->IsWindowEnabled())
            report.okDisabled.insert(field.GetDlgCtrlID());
        else if (m_okOwner && Alive()) {
            // Only this field is half typed: the window's other empty fields
            // get a whole value first.
            const std::vector<std::pair<CNumberField*, CString>> filled = FillOtherEmptyFields(field);
            const std::size_t shown = m_messages.size();
            TypeAll(field, "");
            QTest::keyClick(field.GetWidget(), Qt::Key_Backspace);
            if (f.Low < 0)
                QTest::keyClicks(field.GetWidget(), "-");
            vlm::PumpMessages(0);
            vlm::ClickDlgButton(m_okOwner, IDOK);
            vlm::PumpMessages(0);
            if (!m_okOwner->IsWindowVisible()) {
                Fail(report, field, f, "OK took a half-typed text and closed the window");
                return;
            }
            if (m_messages.size() == shown || m_messages.back().Find(NumberRangeText(f)) < 0)
                Fail(report, field, f, "OK refused a half-typed text without naming the range");
            if (CWnd::GetFocus() != &field)
                Fail(report, field, f, "OK refused a half-typed text but left the focus elsewhere");
            for (const auto& [other, text] : filled)
                other->SetWindowText(text);
        }
        // The ends, and one past each.
        TypeAll(field, Plain(f, f.Low));
        expectValue("the lowest value", f.Low);
        TypeAll(field, Plain(f, f.High));
        expectValue("the highest value", f.High);
        TypeAll(field, Plain(f, f.High + 1));
        if (field.Value() == f.High + 1)
            Fail(report, field, f, "one past the top was taken");
        if (!f.Hex || f.Low > 0) {
            TypeAll(field, Plain(f, f.Low - 1));
            if (field.Value() == f.Low - 1)
                Fail(report, field, f, "one below the bottom was taken");
        }
        // Back as it was.
        field.SetWindowText(before);
        vlm::PumpMessages(0);
    }

    std::vector<CString>& m_messages;
    std::map<std::string, WindowReport> m_reports;
    CDialog* m_okOwner = nullptr;
    CWnd* m_window = nullptr;
};

// The commands of a menu and of its pop-ups, each with its path of item
// texts ("View > Simulator"), as the user finds them.
struct MenuCommand {
    UINT id;
    std::string path;
};
inline void CollectMenuCommands(CMenu* menu, const std::string& prefix, std::vector<MenuCommand>& out)
{
    if (!menu)
        return;
    if (QMenu* q = menu->GetQMenu())
        emit q->aboutToShow(); // a pop-up makes and updates its items when it opens
    for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
        CString text;
        menu->GetMenuString(UINT(i), text, MF_BYPOSITION);
        text.Remove('&');
        if (const int tab = text.Find('\t'); tab >= 0)
            text = text.Left(tab);
        const std::string path = prefix.empty() ? std::string(text.GetString()) : prefix + " > " + text.GetString();
        const UINT id = menu->GetMenuItemID(i);
        if (id == UINT(-1))
            CollectMenuCommands(menu->GetSubMenu(i), path, out);
        else if (id != 0)
            out.push_back({id, path});
    }
}
inline std::vector<MenuCommand> MenuCommands(CMenu* menu)
{
    std::vector<MenuCommand> out;
    CollectMenuCommands(menu, "", out);
    return out;
}

// The shown dialogs, modeless tool windows included, that hold a shown
// number field: every number field of the program's widgets, by its class,
// and the dialog it sits in.
inline std::vector<CDialog*> DialogsWithNumberFields()
{
    std::vector<CDialog*> out;
    for (QWidget* qw : QApplication::allWidgets()) {
        auto* field = dynamic_cast<CNumberField*>(CWnd::FromWidget(qw));
        if (!field || !qw->isVisible())
            continue;
        CWnd* owner = field->GetParent();
        while (owner && !dynamic_cast<CDialog*>(owner))
            owner = owner->GetParent();
        auto* dialog = dynamic_cast<CDialog*>(owner);
        if (dialog && std::find(out.begin(), out.end(), dialog) == out.end())
            out.push_back(dialog);
    }
    return out;
}

// A walked window's line in the report: its caption and its template.
inline std::string WindowName(CWnd* dlg, UINT id)
{
    CString caption;
    dlg->GetWindowText(caption);
    return std::string(caption.GetString()) + " (template " + std::to_string(id) + ")";
}

// How a walking test answers the program's modal windows: message boxes and
// message dialogs are recorded in `shown` and answered No, Cancel or OK;
// confirmations and the questions `isQuestion` names are cancelled; any other
// dialog is walked, then closed with `close`.
inline int WalkModal(vlm::ModalRequest& r, CNumberFieldWalk& walk, std::vector<CString>& shown, int close,
                     const std::function<bool(CWnd*)>& isQuestion = {})
{
    switch (r.kind) {
    case vlm::ModalRequest::MessageBox: {
        shown.push_back(r.text);
        const UINT buttons = r.type & MB_TYPEMASK;
        return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDNO : buttons == MB_OKCANCEL ? IDCANCEL : IDOK;
    }
    case vlm::ModalRequest::Dialog: {
        if (auto* m = dynamic_cast<CMessageDlg*>(r.dialog)) {
            shown.push_back(m->Text);
            return IDCANCEL;
        }
        if (dynamic_cast<CConfirmDlg*>(r.dialog) || (isQuestion && isQuestion(r.dialog)))
            return IDCANCEL;
        auto* dlg = dynamic_cast<CDialog*>(r.dialog);
        if (!dlg)
            return IDCANCEL;
        walk.Walk(dlg, dlg, WindowName(dlg, r.dialogId));
        return close;
    }
    default: return IDCANCEL; // files, printing and pop-up menus
    }
}

// The tool windows and modeless dialogs shown now that hold number fields,
// walked; OK is pressed only where it is shown.
inline void WalkToolWindows(CNumberFieldWalk& walk)
{
    for (CDialog* d : DialogsWithNumberFields()) {
        CWnd* ok = d->GetDlgItem(IDOK);
        walk.Walk(d, ok && ok->IsWindowVisible() ? d : nullptr, WindowName(d, 0) + ", a tool window");
    }
}

// Every menu command not left out, picked as the user picks it: `run` sends
// it, then the tool windows it showed are walked and `after` follows.
inline void WalkMenuCommands(CNumberFieldWalk& walk, const std::vector<MenuCommand>& commands,
                             const std::function<bool(UINT)>& leftOut, const std::function<void(UINT)>& run,
                             const std::function<void()>& after = {})
{
    for (const MenuCommand& c : commands) {
        if (leftOut(c.id))
            continue;
        SCOPED_TRACE(c.path);
        run(c.id);
        vlm::PumpMessages(0);
        WalkToolWindows(walk);
        if (after)
            after();
    }
}

// The relay's password windows, walked as the user meets them: with a
// password on the relay, `changePassword` opens the window that changes it;
// with the relay locked, `askPassword` runs a command that first asks for it
// (the prompt is walked, then cancelled). The relay has no password after.
inline void WalkPasswordWindows(CNumberFieldWalk& walk, fakerelay::FakeRelay& relay,
                                const std::function<void()>& changePassword, const std::function<void()>& askPassword)
{
    constexpr int kRelayPassword = 0x1234;
    relay.Update([](fakerelay::RelayState& s) {
        s.passwordSet = true;
        s.password = kRelayPassword;
        s.unlocked = true;
    });
    changePassword();
    vlm::PumpMessages(0);
    WalkToolWindows(walk);
    relay.Update([](fakerelay::RelayState& s) { s.unlocked = false; });
    askPassword();
    relay.Update([](fakerelay::RelayState& s) { s.passwordSet = false; });
}

} // namespace numberwalk
