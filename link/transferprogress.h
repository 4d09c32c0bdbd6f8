// The transfer progress window driven by the program writer and reader: the
// phase's caption and range, the step, and a repaint now and then so the
// window follows the transfer while the user-interface thread is busy.
#pragma once
#include "link/linkport.h"
#include "link/modprotocol.h"
#include "link/progressdlg.h"

class CTransferProgress {
public:
    explicit CTransferProgress(CTransferProgressDlg* dlg) : m_dlg(dlg && dlg->GetSafeHwnd() ? dlg : nullptr) {}
    ~CTransferProgress()
    {
        if (m_barPaintWaiting)
            g_LinkPort.RunWhileNextReplyIsAwaited(nullptr, nullptr);
    }
    CTransferProgress(const CTransferProgress&) = delete;
    CTransferProgress& operator=(const CTransferProgress&) = delete;

    // Shows the window at a third across and a fifth above the bottom of the
    // view's client area, or gives it the focus when it is shown already.
    void Show(CWnd* view)
    {
        if (!m_dlg)
            return;
        if (m_dlg->IsWindowVisible()) {
            m_dlg->SetFocus();
            return;
        }
        CRect client, box;
        view->GetClientRect(&client);
        view->ClientToScreen(&client);
        m_dlg->GetWindowRect(&box);
        m_dlg->MoveWindow(client.left + client.Width() / 3, client.top + client.Height() - client.Height() / 5,
                          box.Width(), box.Height());
        m_dlg->ShowWindow(SW_SHOW);
    }

    // A walk may name its phase again at every record: the same caption and
    // range leave the window as it is.
    void Phase(UINT caption, int count)
    {
        if (!m_dlg || (caption == m_caption && count == m_count))
            return;
        m_caption = caption;
        m_count = count;
        m_dlg->m_strCaption = LinkText(caption, "");
        m_dlg->UpdateData(FALSE);
        m_dlg->m_Progress.SetRange32(0, count);
        Repaint(*m_dlg);
    }
    void Step(int k)
    {
        if (!m_dlg)
            return;
        m_dlg->m_Progress.SetPos(k);
        // Steps come faster than the eye follows: a repaint of the bar (the
        // caption stays) every 40 ms keeps it moving. It is painted while the
        // link waits for the reply to the next request, so that it does not
        // hold up the transfer between two frames.
        if (GetTickCount64() - m_lastPaint < kRepaintMs)
            return;
        m_lastPaint = GetTickCount64();
        m_barPaintWaiting = true;
        g_LinkPort.RunWhileNextReplyIsAwaited(&CTransferProgress::PaintBar, this);
    }

private:
    static constexpr ULONGLONG kRepaintMs = 40;
    static constexpr UINT kNoCaption = 0;

    static void PaintBar(void* self)
    {
        auto* progress = static_cast<CTransferProgress*>(self);
        progress->m_barPaintWaiting = false;
        progress->Repaint(progress->m_dlg->m_Progress);
    }

    void Repaint(CWnd& what)
    {
        m_lastPaint = GetTickCount64();
        if (!m_dlg->IsWindowVisible())
            return;
        what.RedrawWindow();
        // A window shown in the middle of this busy call paints only when it
        // gets its turn: user input stays queued until the write is done.
        vlm::PumpPaintMessages();
    }
    CTransferProgressDlg* m_dlg;
    ULONGLONG m_lastPaint = 0;
    bool m_barPaintWaiting = false; // left with the link for the next reply's wait
    UINT m_caption = kNoCaption;
    int m_count = -1;
};

