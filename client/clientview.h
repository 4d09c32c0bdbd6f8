// The launcher's view: the background picture with its four button faces
// (new ladder program, new diagram program, open ladder program, open
// diagram program) and a picture button over each face.
#pragma once
#include "client/clientres.h"

class CPictureButton;

// Where the four buttons lie on the picture, and what each one does.
struct PictureButtonPlace {
    UINT id;
    RECT rect; // in the view (left, top, right, bottom)
    UINT command; // posted to the UI thread
    LPARAM param; // its second parameter
};
extern const PictureButtonPlace kPictureButtons[4];

class CRQ7ClientView : public CView {
    DECLARE_DYNCREATE(CRQ7ClientView)
public:
    CRQ7ClientView();
    ~CRQ7ClientView() override;

    void OnDraw(CDC* pDC) override;
    // Fits the main window around the picture and creates the buttons.
    void OnInitialUpdate() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    // A button was clicked: its command goes to the UI thread.
    void OnPictureButton(UINT nID);

    CPictureButton* m_pButtons[4] = {};

protected:
    CBitmap m_bmpBackground;
    DECLARE_MESSAGE_MAP()
};
