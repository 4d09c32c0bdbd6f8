/*
 * Shows the background picture, lays four buttons over it and turns their clicks into commands.
 * OnInitialUpdate sizes the frame and creates the buttons; OnDraw loads the picture when first
 * needed and keeps it. The table kPictureButtons ties each button id to its place and command, and
 * OnPictureButton looks a click up there and posts the result through the application object.
 */
#include "client/clientview.h"

#include "client/background.h"
#include "client/clientapp.h"
#include "client/picturebutton.h"

IMPLEMENT_DYNCREATE(CRQ7ClientView, CView)

BEGIN_MESSAGE_MAP(CRQ7ClientView, CView)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_NEW_LAD_BUTTON, IDC_OPEN_DUD_BUTTON, &CRQ7ClientView::OnPictureButton)
END_MESSAGE_MAP()

const PictureButtonPlace kPictureButtons[4] = {
    {IDC_NEW_LAD_BUTTON, {33, 37, 161, 95}, ID_FILE_NEW_LAD, 0},
    {IDC_NEW_DUD_BUTTON, {181, 37, 309, 95}, ID_FILE_NEW_DUD, 0},
    {IDC_OPEN_LAD_BUTTON, {33, 107, 161, 165}, ID_FILE_OPEN, OPEN_LADDER_FILE},
    {IDC_OPEN_DUD_BUTTON, {181, 107, 309, 165}, ID_FILE_OPEN, OPEN_DIAGRAM_FILE},
};

CRQ7ClientView::CRQ7ClientView() = default;

CRQ7ClientView::~CRQ7ClientView()
{
    for (CPictureButton*& button : m_pButtons) {
        delete button;
        button = nullptr;
    }
}

BOOL CRQ7ClientView::OnEraseBkgnd(CDC*)
{
    return TRUE; // OnDraw covers the whole view
}

void CRQ7ClientView::OnDraw(CDC* pDC)
{
    // After a failed load nothing is drawn, and the next paint tries again.
    if (!m_bmpBackground.GetSafeHandle() && !LoadBackgroundPicture(m_bmpBackground))
        return;
    CRect client;
    GetClientRect(&client);
    CDC picture;
    if (!picture.CreateCompatibleDC(pDC))
        return;
    CBitmap* old = picture.SelectObject(&m_bmpBackground);
    // This colour stays visible where the view is larger than the picture.
    pDC->FillSolidRect(&client, kBackgroundEdgeColour);
    pDC->BitBlt(0, 0, client.Width(), client.Height(), &picture, 0, 0, SRCCOPY);
    // The picture must leave the local DC, or the member bitmap would still be selected in a DC
    // that is going away.
    picture.SelectObject(old);
}

void CRQ7ClientView::OnInitialUpdate()
{
    CFrameWnd* frame = GetParentFrame();
    if (frame) {
        // The window's width is the picture's, its lower edge the picture's
        // height below the top of the view. Bars may move when the window
        // changes size, so this is done twice.
        for (int pass = 0; pass < 2; ++pass) {
            CRect window, frameClient, view;
            frame->GetWindowRect(&window);
            frame->GetClientRect(&frameClient);
            GetClientRect(&view);
            const int width = frameClient.Width() + (kBackgroundWidth - view.Width());
            const int height = frameClient.Height() + (kBackgroundHeight - view.Height());
            frame->MoveWindow(window.left, window.top, width, height);
            frame->RecalcLayout();
        }
    }
    for (int i = 0; i < 4; ++i) {
        // A repeated initial update keeps the buttons already made and retries only slots left
        // null by a failed Create.
        if (m_pButtons[i])
            continue;
        m_pButtons[i] = new CPictureButton;
        if (!m_pButtons[i]->Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, kPictureButtons[i].rect, this,
                                   kPictureButtons[i].id)) {
            delete m_pButtons[i];
            m_pButtons[i] = nullptr;
            continue;
        }
        m_pButtons[i]->ShowWindow(SW_SHOW);
        m_pButtons[i]->LoadBackground();
    }
    CView::OnInitialUpdate();
}

// The message map passes on a whole id range, so the four button ids must stay consecutive (140 to
// 143).
void CRQ7ClientView::OnPictureButton(UINT nID)
{
    CRQ7ClientApp* app = ClientApp();
    if (!app)
        return;
    for (const PictureButtonPlace& place : kPictureButtons)
        if (place.id == nID)
            app->PostButtonCommand(place.command, place.param);
}
