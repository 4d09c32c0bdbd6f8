// Controls of a dialog: tab pages, list with icons, tree and grid clicks,
// key hooks of edits, owner drawing, sliders and spin buttons.
#include "tests/platform-gui/dialog_fixture.h"
#include "platform/gui/lineedit.h"

#include <QImage>
#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <cctype>
#include <cstdlib>

namespace {

QTabBar* BarOf(CWnd* tabs) { return tabs->GetWidget()->findChild<QTabBar*>(); }

QColor PixelAt(QWidget* w, QPoint p)
{
    return w->grab().toImage().pixelColor(p);
}

// An edit that drops digits, turns letters into capitals and keeps its own
// paste (counted, not carried out).
class CCapsEdit : public CEdit {
public:
    int pastes = 0;
    void OnChar(UINT ch, UINT rep, UINT flags) override
    {
        if (ch >= '0' && ch <= '9')
            return;
        if (ch >= 'a' && ch <= 'z')
            ch = UINT(std::toupper(int(ch)));
        CEdit::OnChar(ch, rep, flags);
    }
    LRESULT OnPaste(WPARAM, LPARAM)
    {
        ++pastes;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCapsEdit, CEdit)
    ON_MESSAGE(WM_PASTE, &CCapsEdit::OnPaste)
END_MESSAGE_MAP()

class Shown : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_TRUE(dlg.Create(IDD_ALL));
        dlg.ShowWindow(SW_SHOW);
        vlm::PumpMessages();
    }
    void TearDown() override
    {
        dlg.DestroyWindow();
        DialogTest::TearDown();
    }
    CAllDlg dlg;
};

} // namespace

TEST_F(Shown, TabControlHostsTwoChildDialogs)
{
    EXPECT_EQ(dlg.m_pageA.GetParent(), &dlg.m_tabs);
    EXPECT_TRUE(dlg.m_pageA.IsWindowVisible());
    EXPECT_FALSE(dlg.m_pageB.IsWindowVisible());
    ASSERT_NE(dlg.m_pageA.GetDlgItem(IDC_PAGE_A_EDIT), nullptr);
    // The pages lie inside the tab control's display area, below the tabs.
    CRect page, tabs;
    dlg.m_pageA.GetWindowRect(&page);
    dlg.m_tabs.GetWindowRect(&tabs);
    CRect bar;
    dlg.m_tabs.GetItemRect(0, &bar);
    EXPECT_GE(page.top, tabs.top + bar.bottom);
    EXPECT_LE(page.right, tabs.right);

    QTabBar* tb = BarOf(&dlg.m_tabs);
    ASSERT_NE(tb, nullptr);
    QTest::mouseClick(tb, Qt::LeftButton, {}, tb->tabRect(1).center());
    EXPECT_EQ(dlg.tabChanges, 1);
    EXPECT_EQ(dlg.m_tabs.GetCurSel(), 1);
    EXPECT_FALSE(dlg.m_pageA.IsWindowVisible());
    EXPECT_TRUE(dlg.m_pageB.IsWindowVisible());
    // Changing the page in code does not notify.
    dlg.m_tabs.SetCurSel(0);
    EXPECT_EQ(dlg.tabChanges, 1);
}

TEST_F(Shown, ListControlShowsItsImagesAndReportsClicks)
{
    ASSERT_EQ(dlg.m_list.GetItemCount(), 2);
    EXPECT_EQ(dlg.m_list.GetHeaderCtrl()->GetItemCount(), 2);
    EXPECT_STREQ(dlg.m_list.GetItemText(1, 1).GetString(), "34");
    EXPECT_EQ(dlg.m_list.GetItemData(1), 0xB002u);
    QWidget* view = dlg.m_list.GetClientWidget();
    CRect icon0, icon1;
    ASSERT_TRUE(dlg.m_list.GetItemRect(0, &icon0, LVIR_ICON));
    ASSERT_TRUE(dlg.m_list.GetItemRect(1, &icon1, LVIR_ICON));
    // Image 0 of the strip is red inside a black frame, image 1 blue.
    QImage img = view->grab().toImage();
    auto inside = [](const CRect& r) { return QPoint(r.left + 8, (r.top + r.bottom) / 2); };
    EXPECT_EQ(img.pixelColor(inside(icon0)), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(inside(icon1)), QColor(0, 0, 255));
    // VLM_DIALOG_SCREENSHOT=<file.png> keeps a picture of the whole fixture
    // dialog for a look by eye.
    if (const char* out = std::getenv("VLM_DIALOG_SCREENSHOT"))
        dlg.GetWidget()->grab().save(QString::fromLocal8Bit(out));

    CRect label;
    dlg.m_list.GetItemRect(1, &label, LVIR_LABEL);
    QPoint p((label.left + label.right) / 2, (label.top + label.bottom) / 2);
    EXPECT_EQ(dlg.m_list.HitTest(CPoint(p.x(), p.y())), 1);
    QTest::mouseClick(view, Qt::LeftButton, {}, p);
    EXPECT_EQ(dlg.listClicks, 1);
    EXPECT_EQ(dlg.listClickItem, 1);
    EXPECT_EQ(dlg.m_list.GetItemState(1, LVIS_SELECTED), UINT(LVIS_SELECTED));
    EXPECT_EQ(dlg.m_list.GetNextItem(-1, LVNI_SELECTED), 1);

    CRect sub;
    ASSERT_TRUE(dlg.m_list.GetSubItemRect(0, 1, LVIR_BOUNDS, sub));
    LVHITTESTINFO hi;
    hi.pt = CPoint(sub.left + 3, sub.top + 3);
    EXPECT_EQ(dlg.m_list.SubItemHitTest(&hi), 0);
    EXPECT_EQ(hi.iSubItem, 1);
    // A click on empty space reports no item.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(5, view->height() - 3));
    EXPECT_EQ(dlg.listClickItem, -1);
}

TEST_F(Shown, LabelEditorKeepsEnterAndEscFromTheDialog)
{
    CEdit* e = dlg.m_list.EditLabel(0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(dlg.m_list.GetEditControl(), e);
    QTest::keyClicks(e->GetWidget(), "Pump");
    QTest::keyClick(e->GetWidget(), Qt::Key_Return);
    vlm::PumpMessages();
    EXPECT_EQ(dlg.endLabels, std::vector<std::string>{"Pump"});
    EXPECT_STREQ(dlg.m_list.GetItemText(0, 0).GetString(), "Pump");
    EXPECT_TRUE(dlg.IsWindowVisible()); // Enter did not press OK

    e = dlg.m_list.EditLabel(1);
    ASSERT_NE(e, nullptr);
    QTest::keyClicks(e->GetWidget(), "x");
    QTest::keyClick(e->GetWidget(), Qt::Key_Escape);
    vlm::PumpMessages();
    EXPECT_EQ(dlg.endLabels, (std::vector<std::string>{"Pump", "(cancelled)"}));
    EXPECT_STREQ(dlg.m_list.GetItemText(1, 0).GetString(), "B002");
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(dlg.m_list.GetEditControl(), nullptr);
}

TEST_F(Shown, TreeReportsClicksAndSelection)
{
    CRect r;
    ASSERT_TRUE(dlg.m_tree.GetItemRect(dlg.m_child, &r, TRUE));
    QPoint p((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    UINT flags = 0;
    EXPECT_EQ(dlg.m_tree.HitTest(CPoint(p.x(), p.y()), &flags), dlg.m_child);
    EXPECT_EQ(flags, UINT(TVHT_ONITEMLABEL));
    QTest::mouseClick(dlg.m_tree.GetClientWidget(), Qt::LeftButton, {}, p);
    EXPECT_EQ(dlg.treeClicks, 1);
    EXPECT_EQ(dlg.treeSelected, dlg.m_child);
    EXPECT_EQ(dlg.m_tree.GetSelectedItem(), dlg.m_child);
    EXPECT_STREQ(dlg.m_tree.GetItemText(dlg.m_tree.GetParentItem(dlg.m_child)).GetString(), "Inputs");
    EXPECT_STREQ(dlg.m_tree.GetItemText(dlg.m_tree.GetNextSiblingItem(dlg.m_child)).GetString(), "I02");
}

TEST_F(Shown, FlexGridReportsClicksByEvent)
{
    auto* table = qobject_cast<QTableWidget*>(dlg.m_grid.GetWidget());
    ASSERT_NE(table, nullptr);
    QRect cell = table->visualRect(table->model()->index(1, 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(dlg.gridClicks, 1);
    EXPECT_EQ(dlg.gridRow, 1);
    EXPECT_EQ(dlg.gridCol, 1);
    EXPECT_EQ(dlg.m_grid.GetRow(), 1);
    EXPECT_EQ(dlg.m_grid.GetCol(), 1);
    EXPECT_STREQ(dlg.m_grid.GetText().GetString(), "Pump");
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(dlg.gridDblClicks, 1);
    // Cell geometry in twips: the cell's size at the grid's resolution.
    EXPECT_EQ(dlg.m_grid.TwipsToPixels(dlg.m_grid.GetCellWidth()), cell.width());
    dlg.m_grid.SetColWidth(1, 1440);
    EXPECT_EQ(table->columnWidth(1), table->logicalDpiX());
}

TEST_F(Shown, EditKeyHooksSeeTypedAndSentCharacters)
{
    CCapsEdit edit;
    ASSERT_TRUE(edit.SubclassDlgItem(IDC_NAME, &dlg));
    EXPECT_EQ(dlg.GetDlgItem(IDC_NAME), &edit);
    edit.SetWindowText("");
    QTest::keyClicks(edit.GetWidget(), "ab12c");
    CString t;
    edit.GetWindowText(t);
    EXPECT_STREQ(t.GetString(), "ABC");
    // The clipboard key reaches the WM_PASTE handler, which keeps it.
    QTest::keyClick(edit.GetWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.pastes, 1);
    edit.GetWindowText(t);
    EXPECT_STREQ(t.GetString(), "ABC");
    // Messages sent in code act as typing does.
    edit.SetSel(1, 2);
    edit.ReplaceSel("xy");
    edit.GetWindowText(t);
    EXPECT_STREQ(t.GetString(), "AxyC");
    edit.SendMessage(WM_CHAR, 'z');
    edit.SendMessage(WM_CHAR, '7');
    edit.GetWindowText(t);
    EXPECT_STREQ(t.GetString(), "AxyZC");
    edit.SetSel(0, 0);
    edit.SendMessage(WM_KEYDOWN, VK_DELETE);
    edit.GetWindowText(t);
    EXPECT_STREQ(t.GetString(), "xyZC");
    int s, e;
    edit.GetSel(s, e);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(e, 0);
}

TEST_F(Shown, OwnerDrawnButtonPaintsThroughDrawItem)
{
    CSwatch swatch;
    swatch.owner = &dlg;
    ASSERT_TRUE(swatch.SubclassDlgItem(IDC_SWATCH, &dlg));
    QWidget* w = swatch.GetWidget();
    QColor c = PixelAt(w, QPoint(w->width() / 2, w->height() / 2));
    EXPECT_EQ(c, QColor(0, 128, 255));
    EXPECT_GT(dlg.swatchDraws, 0);
}

TEST_F(Shown, SliderSpinAndAddressControls)
{
    QWidget* slider = dlg.GetDlgItem(IDC_LEVEL)->GetWidget();
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_GT(dlg.levelScrolls, 0);
    EXPECT_EQ(static_cast<CSliderCtrl*>(dlg.GetDlgItem(IDC_LEVEL))->GetPos(), 5);

    dlg.m_spin.Step(1);
    CString t;
    dlg.GetDlgItemText(IDC_STEP, t);
    EXPECT_STREQ(t.GetString(), "8");
    EXPECT_EQ(dlg.spinScrolls, 1);
    dlg.m_spin.SetPos(25); // out of range: held at the top
    EXPECT_EQ(dlg.m_spin.GetPos(), 20);

    auto* ip = static_cast<CIPAddressCtrl*>(dlg.GetDlgItem(IDC_ADDRESS));
    DWORD a = 0;
    EXPECT_EQ(ip->GetAddress(a), 4);
    EXPECT_EQ(a, MAKEIPADDRESS(192, 168, 1, 20));
    ip->ClearAddress();
    EXPECT_TRUE(ip->IsBlank());

    auto* progress = static_cast<CProgressCtrl*>(dlg.GetDlgItem(IDC_PROGRESS));
    EXPECT_EQ(progress->GetPos(), 60);
    progress->SetPos(500);
    EXPECT_EQ(progress->GetPos(), 100);
}

// A key that would take an address field past its highest number is
// refused, the field keeping what it held, as a number field refuses it; it
// is never turned into the highest number without a word.
TEST_F(Shown, AddressFieldsRefuseANumberPastTheirRange)
{
    auto* ip = static_cast<CIPAddressCtrl*>(dlg.GetDlgItem(IDC_ADDRESS));
    const QList<QLineEdit*> fields = ip->GetWidget()->findChildren<QLineEdit*>();
    ASSERT_EQ(fields.size(), 4);
    ip->SetFieldRange(3, 1, 254);
    struct Case {
        int field;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {0, "300", "30"},  // the last 0 would make 300
        {1, "256", "25"},  // one past 255
        {2, "255", "255"}, // the highest a field takes
        {3, "255", "25"},  // past the field's own range
        {3, "254", "254"}, // the top of that range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit* f = fields[c.field];
        f->clear();
        QTest::keyClicks(f, c.typed);
        EXPECT_EQ(f->text().toStdString(), c.shown);
    }
    BYTE b[4] = {};
    EXPECT_EQ(ip->GetAddress(b[0], b[1], b[2], b[3]), 4);
    EXPECT_EQ(std::vector<int>(b, b + 4), (std::vector<int>{30, 25, 255, 254}));
}

TEST_F(Shown, LineEditWindowTakesOverATemplateEdit)
{
    // The validating edits' window class takes over a template edit; the
    // dialog still hears its changes once and exchanges its text.
    CLineEditWnd edit;
    ASSERT_TRUE(edit.SubclassDlgItem(IDC_NAME, &dlg));
    EXPECT_EQ(dlg.GetDlgItem(IDC_NAME), &edit);
    edit.SetSel(0, -1);
    QTest::keyClicks(edit.GetWidget(), "tank");
    EXPECT_EQ(dlg.nameChanges, 4);
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_STREQ(dlg.m_name.GetString(), "tank");
    dlg.m_name = "pipe";
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_STREQ(edit.GetEditText().GetString(), "pipe");
    EXPECT_EQ(dlg.nameChanges, 4);
}
