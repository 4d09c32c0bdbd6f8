// The block classes without parameters of their own: inputs, outputs,
// markers, constants, logic gates, edge, pulse and set/reset blocks, the
// data link, the text display and the split point.
#pragma once
#include "fbd/model/itembase.h"


class CInput : public CItemBase {
    DECLARE_DYNCREATE(CInput)
public:
    CInput();
    CItemBase* Clone() override;
    void ClearRunState() override;
    BOOL m_bChanged = 0; // set by the front panel when it switches the input (not copied)
};

class CAinput : public CItemBase {
    DECLARE_DYNCREATE(CAinput)
public:
    CAinput();
    CItemBase* Clone() override;
    void ClearRunState() override;
    void Draw(CDC* pDC, int ox, int oy, int sx, int sy, float zoom) override;
    void DrawPrint(CDC* pDC, int ox, int oy, int sx, int sy, float zoom) override;
    // The analog channel named by the block's name (the two characters after
    // "Ai" read as decimal), 0 when the name holds none.
    int Channel() const;
    // "value:x.xx" for the given value.
    static CString MakeValueText(float value);

    float m_fSimValue = 0.0f;
    float m_fValue = 0.0f;
    int m_nWork = 16;
    // The view's analog-input value of the block's channel, handed over by
    // the painter for the screen drawing.
    float m_fShownValue = 0.0f;
};

class CHSInput : public CItemBase {
    DECLARE_DYNCREATE(CHSInput)
public:
    CHSInput();
    CItemBase* Clone() override;
    void Draw(CDC* pDC, int ox, int oy, int sx, int sy, float zoom) override;
    void DrawPrint(CDC* pDC, int ox, int oy, int sx, int sy, float zoom) override;
    // Rebuilds the value text "Value:n\n".
    void BuildValueText();

    int m_nValue = 1;
    int m_nWork = 1;
};

class CHighInput : public CItemBase {
    DECLARE_DYNCREATE(CHighInput)
public:
    CHighInput();
    CItemBase* Clone() override;
};

class CLowInput : public CItemBase {
    DECLARE_DYNCREATE(CLowInput)
public:
    CLowInput();
    CItemBase* Clone() override;
};

class COutput : public CItemBase {
    DECLARE_DYNCREATE(COutput)
public:
    COutput();
    CItemBase* Clone() override;
};

class CX : public CItemBase {
    DECLARE_DYNCREATE(CX)
public:
    CX();
    CItemBase* Clone() override;
    void ClearRunState() override;
    int m_nWork = 16;
    BOOL m_bChanged = 0; // set by the front panel when it switches the input
};

class CYOut : public CItemBase {
    DECLARE_DYNCREATE(CYOut)
public:
    CYOut();
    CItemBase* Clone() override;
    int m_nWork = 16;
};

class CMarker : public CItemBase {
    DECLARE_DYNCREATE(CMarker)
public:
    CMarker();
    CItemBase* Clone() override;
    void ClearRunState() override;
    int m_nWork = 16;
    BOOL m_bChanged = 0; // set when the simulation's input panel switched the marker
};

// The N marker has no run-time class record of its own.
class CN : public CItemBase {
public:
    CN();
    CItemBase* Clone() override;
    void ClearRunState() override;
    BOOL m_bChanged = 0;
};

class CZ : public CItemBase {
    DECLARE_DYNCREATE(CZ)
public:
    CZ();
    CItemBase* Clone() override;
    void ClearRunState() override;
    BOOL m_bChanged = 0;
};

// Logic blocks: no fields beyond the base (two carry one unused int).
#define VLM_LOGIC_BLOCK(name)                                                                                    \
    class name : public CItemBase {                                                                              \
        DECLARE_DYNCREATE(name)                                                                                  \
    public:                                                                                                      \
        name();                                                                                                  \
        CItemBase* Clone() override;                                                                             \
    };
VLM_LOGIC_BLOCK(CPulse)
VLM_LOGIC_BLOCK(CRSTrigger)
VLM_LOGIC_BLOCK(CDif)
VLM_LOGIC_BLOCK(CDdif)
VLM_LOGIC_BLOCK(CAnd)
VLM_LOGIC_BLOCK(CNAndEdge)
VLM_LOGIC_BLOCK(COR)
VLM_LOGIC_BLOCK(CNOR)
VLM_LOGIC_BLOCK(CXOR)
VLM_LOGIC_BLOCK(CNOT)
VLM_LOGIC_BLOCK(CReset)
VLM_LOGIC_BLOCK(CSet)
#undef VLM_LOGIC_BLOCK

class CAndEdge : public CItemBase {
    DECLARE_DYNCREATE(CAndEdge)
public:
    CAndEdge();
    CItemBase* Clone() override;
    int m_nWork = 16;
};

class CNAnd : public CItemBase {
    DECLARE_DYNCREATE(CNAnd)
public:
    CNAnd();
    CItemBase* Clone() override;
    int m_nWork = 16;
};

// One text screen of the relay's 4 x 16 LCD.
class CHMI : public CItemBase {
    DECLARE_DYNCREATE(CHMI)
public:
    enum { CELLS = 64, BLANK_GLYPH = 279 };
    CHMI();
    CItemBase* Clone() override;

    int m_nNoDisplay = 0; // 0 display, 1 no display
    int m_nWork = 16;
    int m_anGlyph[CELLS];
    char m_achText[CELLS];
};

// Links a run of operands to bits of the relays' shared link memory.
class CLink : public CItemBase {
    DECLARE_DYNCREATE(CLink)
public:
    CLink();
    CItemBase* Clone() override;
    int GetMode() const override { return m_nStartMode; }

    int m_nStartMode = 0; // 0 first bit follows the station number, 1 chosen
    int m_nKind = 0;      // 0 I, 1 X, 2 Q, 3 Y, 4 M, 5 N
    int m_nFirst = 1;
    int m_nMemStart = 1;
    int m_nBits = 8;
    int m_nSpare = 0;
};

// One half of a split point: a wire cut into two connector blocks.
class CSplitBlock : public CItemBase {
    DECLARE_DYNCREATE(CSplitBlock)
public:
    CSplitBlock();
    CItemBase* Clone() override;
    void Draw(CDC* pDC, int ox, int oy, int sx, int sy, float zoom) override;
    void DrawPrint(CDC* pDC, int ox, int oy, int sx, int sy, float zoom) override;
    // Picture id by half and state.
    UINT PictureId() const;

private:
    void DrawSplit(CDC* pDC, int ox, int oy, int sx, int sy, float zoom, bool print);
public:

    int m_nHalf = 0; // 0 first half (input), 1 second half (output)
};
