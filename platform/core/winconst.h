// Numeric constants shared by resource scripts, the resource packer (tools/rcpack)
// and the windowing layer: window and control styles, menu item flags,
// accelerator flags and virtual-key codes. This is the one definition of these
// names; the windowing layer includes it rather than defining them again.
//
// Each list is an X-macro so the packer can build its name table from the very
// same values the windows use. Style words are split in two halves:
//   - the high 16 bits hold the window styles every window has (WS_...);
//   - the low 16 bits hold the styles of one class family (BS_ for "Button",
//     ES_ for "Edit", SS_ for "Static", ...), each a distinct bit within its
//     family. A bit means different things in different families, so a style
//     word is read together with its window class.
// A zero-valued name (BS_... none, ES_LEFT, SS_LEFT, TBS_HORZ, ...) is the
// family's default and is accepted for readability.
//
// Window styles, extended styles, menu flags, accelerator flags and virtual-key
// codes keep their usual numbers (letters and digits are their ASCII upper-case
// characters, so code that compares a key with 'A' or '0' works); the class
// families' and dialog styles' bits are our own.
#pragma once

#include "platform/core/vlmtypes.h"

// Window styles (high half). WS_MINIMIZEBOX and WS_MAXIMIZEBOX share their bits
// with WS_GROUP and WS_TABSTOP: the boxes exist only on top-level windows, tab
// order only among child controls.
#define VLM_WINDOW_STYLES(X)                                                     \
    X(WS_OVERLAPPED, 0x00000000u) X(WS_POPUP, 0x80000000u)                       \
    X(WS_CHILD, 0x40000000u) X(WS_MINIMIZE, 0x20000000u)                         \
    X(WS_VISIBLE, 0x10000000u) X(WS_DISABLED, 0x08000000u)                       \
    X(WS_CLIPSIBLINGS, 0x04000000u) X(WS_CLIPCHILDREN, 0x02000000u)              \
    X(WS_MAXIMIZE, 0x01000000u) X(WS_BORDER, 0x00800000u)                        \
    X(WS_DLGFRAME, 0x00400000u) X(WS_CAPTION, 0x00C00000u)                       \
    X(WS_VSCROLL, 0x00200000u) X(WS_HSCROLL, 0x00100000u)                        \
    X(WS_SYSMENU, 0x00080000u) X(WS_THICKFRAME, 0x00040000u)                     \
    X(WS_GROUP, 0x00020000u) X(WS_TABSTOP, 0x00010000u)                          \
    X(WS_MINIMIZEBOX, 0x00020000u) X(WS_MAXIMIZEBOX, 0x00010000u)                \
    X(WS_OVERLAPPEDWINDOW, 0x00CF0000u) X(WS_POPUPWINDOW, 0x80880000u)

// Extended window styles (a word of their own).
#define VLM_WINDOW_EX_STYLES(X)                                                  \
    X(WS_EX_DLGMODALFRAME, 0x00001u) X(WS_EX_NOPARENTNOTIFY, 0x00004u)           \
    X(WS_EX_TOPMOST, 0x00008u) X(WS_EX_ACCEPTFILES, 0x00010u)                    \
    X(WS_EX_TRANSPARENT, 0x00020u) X(WS_EX_TOOLWINDOW, 0x00080u)                 \
    X(WS_EX_WINDOWEDGE, 0x00100u) X(WS_EX_CLIENTEDGE, 0x00200u)                  \
    X(WS_EX_CONTEXTHELP, 0x00400u) X(WS_EX_RIGHT, 0x01000u)                      \
    X(WS_EX_STATICEDGE, 0x20000u) X(WS_EX_APPWINDOW, 0x40000u)

// Dialog box styles (low half of a dialog's style word).
#define VLM_DIALOG_STYLES(X)                                                     \
    X(DS_ABSALIGN, 0x0001u) X(DS_SYSMODAL, 0x0002u) X(DS_3DLOOK, 0x0004u)        \
    X(DS_FIXEDSYS, 0x0008u) X(DS_NOFAILCREATE, 0x0010u)                          \
    X(DS_LOCALEDIT, 0x0020u) X(DS_SETFONT, 0x0040u)                              \
    X(DS_MODALFRAME, 0x0080u) X(DS_NOIDLEMSG, 0x0100u)                           \
    X(DS_SETFOREGROUND, 0x0200u) X(DS_CONTROL, 0x0400u) X(DS_CENTER, 0x0800u)    \
    X(DS_CENTERMOUSE, 0x1000u) X(DS_CONTEXTHELP, 0x2000u)

// "Button"
#define VLM_BUTTON_STYLES(X)                                                     \
    X(BS_PUSHBUTTON, 0x0001u) X(BS_DEFPUSHBUTTON, 0x0002u)                       \
    X(BS_CHECKBOX, 0x0004u) X(BS_AUTOCHECKBOX, 0x0008u)                          \
    X(BS_RADIOBUTTON, 0x0010u) X(BS_AUTORADIOBUTTON, 0x0020u)                    \
    X(BS_3STATE, 0x0040u) X(BS_AUTO3STATE, 0x0080u) X(BS_GROUPBOX, 0x0100u)      \
    X(BS_OWNERDRAW, 0x0200u) X(BS_LEFTTEXT, 0x0400u) X(BS_BITMAP, 0x0800u)       \
    X(BS_ICON, 0x1000u) X(BS_MULTILINE, 0x2000u) X(BS_PUSHLIKE, 0x4000u)         \
    X(BS_FLAT, 0x8000u)

// "Edit"
#define VLM_EDIT_STYLES(X)                                                       \
    X(ES_LEFT, 0x0000u) X(ES_CENTER, 0x0001u) X(ES_RIGHT, 0x0002u)               \
    X(ES_MULTILINE, 0x0004u) X(ES_UPPERCASE, 0x0008u) X(ES_LOWERCASE, 0x0010u)   \
    X(ES_PASSWORD, 0x0020u) X(ES_AUTOVSCROLL, 0x0040u)                           \
    X(ES_AUTOHSCROLL, 0x0080u) X(ES_NOHIDESEL, 0x0100u)                          \
    X(ES_OEMCONVERT, 0x0200u) X(ES_READONLY, 0x0400u)                            \
    X(ES_WANTRETURN, 0x0800u) X(ES_NUMBER, 0x1000u)

// "Static"
#define VLM_STATIC_STYLES(X)                                                     \
    X(SS_LEFT, 0x0000u) X(SS_CENTER, 0x0001u) X(SS_RIGHT, 0x0002u)               \
    X(SS_ICON, 0x0004u) X(SS_BITMAP, 0x0008u) X(SS_BLACKRECT, 0x0010u)           \
    X(SS_GRAYRECT, 0x0020u) X(SS_WHITERECT, 0x0040u)                             \
    X(SS_BLACKFRAME, 0x0080u) X(SS_GRAYFRAME, 0x0100u)                           \
    X(SS_ETCHEDFRAME, 0x0200u) X(SS_SUNKEN, 0x0400u) X(SS_NOTIFY, 0x0800u)       \
    X(SS_CENTERIMAGE, 0x1000u) X(SS_LEFTNOWORDWRAP, 0x2000u)                     \
    X(SS_NOPREFIX, 0x4000u) X(SS_OWNERDRAW, 0x8000u)

// "ComboBox"
#define VLM_COMBOBOX_STYLES(X)                                                   \
    X(CBS_SIMPLE, 0x0001u) X(CBS_DROPDOWN, 0x0002u)                              \
    X(CBS_DROPDOWNLIST, 0x0004u) X(CBS_OWNERDRAWFIXED, 0x0008u)                  \
    X(CBS_OWNERDRAWVARIABLE, 0x0010u) X(CBS_AUTOHSCROLL, 0x0020u)                \
    X(CBS_OEMCONVERT, 0x0040u) X(CBS_SORT, 0x0080u) X(CBS_HASSTRINGS, 0x0100u)   \
    X(CBS_NOINTEGRALHEIGHT, 0x0200u) X(CBS_DISABLENOSCROLL, 0x0400u)             \
    X(CBS_UPPERCASE, 0x0800u) X(CBS_LOWERCASE, 0x1000u)

// "ListBox"
#define VLM_LISTBOX_STYLES(X)                                                    \
    X(LBS_NOTIFY, 0x0001u) X(LBS_SORT, 0x0002u) X(LBS_NOREDRAW, 0x0004u)         \
    X(LBS_MULTIPLESEL, 0x0008u) X(LBS_OWNERDRAWFIXED, 0x0010u)                   \
    X(LBS_OWNERDRAWVARIABLE, 0x0020u) X(LBS_HASSTRINGS, 0x0040u)                 \
    X(LBS_USETABSTOPS, 0x0080u) X(LBS_NOINTEGRALHEIGHT, 0x0100u)                 \
    X(LBS_MULTICOLUMN, 0x0200u) X(LBS_WANTKEYBOARDINPUT, 0x0400u)                \
    X(LBS_EXTENDEDSEL, 0x0800u) X(LBS_DISABLENOSCROLL, 0x1000u)                  \
    X(LBS_NOSEL, 0x2000u) X(LBS_STANDARD, 0x0003u)

// "SysListView32"
#define VLM_LISTVIEW_STYLES(X)                                                   \
    X(LVS_ICON, 0x0000u) X(LVS_REPORT, 0x0001u) X(LVS_SMALLICON, 0x0002u)        \
    X(LVS_LIST, 0x0004u) X(LVS_SINGLESEL, 0x0008u) X(LVS_SHOWSELALWAYS, 0x0010u) \
    X(LVS_SORTASCENDING, 0x0020u) X(LVS_SORTDESCENDING, 0x0040u)                 \
    X(LVS_SHAREIMAGELISTS, 0x0080u) X(LVS_NOLABELWRAP, 0x0100u)                  \
    X(LVS_AUTOARRANGE, 0x0200u) X(LVS_EDITLABELS, 0x0400u)                       \
    X(LVS_NOSCROLL, 0x0800u) X(LVS_NOCOLUMNHEADER, 0x1000u)                      \
    X(LVS_NOSORTHEADER, 0x2000u) X(LVS_OWNERDATA, 0x4000u)

// "SysTreeView32"
#define VLM_TREEVIEW_STYLES(X)                                                   \
    X(TVS_HASBUTTONS, 0x0001u) X(TVS_HASLINES, 0x0002u)                          \
    X(TVS_LINESATROOT, 0x0004u) X(TVS_EDITLABELS, 0x0008u)                       \
    X(TVS_DISABLEDRAGDROP, 0x0010u) X(TVS_SHOWSELALWAYS, 0x0020u)                \
    X(TVS_CHECKBOXES, 0x0040u) X(TVS_TRACKSELECT, 0x0080u)                       \
    X(TVS_SINGLEEXPAND, 0x0100u) X(TVS_FULLROWSELECT, 0x0200u)

// "msctls_trackbar32"
#define VLM_TRACKBAR_STYLES(X)                                                   \
    X(TBS_HORZ, 0x0000u) X(TBS_AUTOTICKS, 0x0001u) X(TBS_VERT, 0x0002u)          \
    X(TBS_TOP, 0x0004u) X(TBS_BOTTOM, 0x0008u) X(TBS_LEFT, 0x0010u)              \
    X(TBS_RIGHT, 0x0020u) X(TBS_BOTH, 0x0040u) X(TBS_NOTICKS, 0x0080u)           \
    X(TBS_ENABLESELRANGE, 0x0100u) X(TBS_FIXEDLENGTH, 0x0200u)                   \
    X(TBS_NOTHUMB, 0x0400u) X(TBS_TOOLTIPS, 0x0800u)

// "msctls_updown32"
#define VLM_UPDOWN_STYLES(X)                                                     \
    X(UDS_WRAP, 0x0001u) X(UDS_SETBUDDYINT, 0x0002u) X(UDS_ALIGNRIGHT, 0x0004u)  \
    X(UDS_ALIGNLEFT, 0x0008u) X(UDS_AUTOBUDDY, 0x0010u)                          \
    X(UDS_ARROWKEYS, 0x0020u) X(UDS_HORZ, 0x0040u) X(UDS_NOTHOUSANDS, 0x0080u)   \
    X(UDS_HOTTRACK, 0x0100u)

// "SysTabControl32"
#define VLM_TAB_STYLES(X)                                                        \
    X(TCS_TABS, 0x0000u) X(TCS_SINGLELINE, 0x0000u) X(TCS_BUTTONS, 0x0001u)      \
    X(TCS_MULTILINE, 0x0002u) X(TCS_FIXEDWIDTH, 0x0004u)                         \
    X(TCS_RAGGEDRIGHT, 0x0008u) X(TCS_FOCUSNEVER, 0x0010u)                       \
    X(TCS_BOTTOM, 0x0020u) X(TCS_VERTICAL, 0x0040u) X(TCS_TOOLTIPS, 0x0080u)     \
    X(TCS_FLATBUTTONS, 0x0100u) X(TCS_HOTTRACK, 0x0200u)

// "msctls_progress32"
#define VLM_PROGRESS_STYLES(X) X(PBS_SMOOTH, 0x0001u) X(PBS_VERTICAL, 0x0002u)

// "ScrollBar"
#define VLM_SCROLLBAR_STYLES(X)                                                  \
    X(SBS_HORZ, 0x0000u) X(SBS_VERT, 0x0001u) X(SBS_TOPALIGN, 0x0002u)           \
    X(SBS_BOTTOMALIGN, 0x0004u) X(SBS_LEFTALIGN, 0x0008u)                        \
    X(SBS_RIGHTALIGN, 0x0010u) X(SBS_SIZEBOX, 0x0020u) X(SBS_SIZEGRIP, 0x0040u)

// Menu item flags (MenuItem::flags), and the flags of the menu calls.
#define VLM_MENU_FLAGS(X)                                                        \
    X(MF_STRING, 0x0000u) X(MF_ENABLED, 0x0000u) X(MF_UNCHECKED, 0x0000u)        \
    X(MF_BYCOMMAND, 0x0000u) X(MF_GRAYED, 0x0001u) X(MF_DISABLED, 0x0002u)       \
    X(MF_CHECKED, 0x0008u) X(MF_POPUP, 0x0010u) X(MF_MENUBARBREAK, 0x0020u)      \
    X(MF_MENUBREAK, 0x0040u) X(MF_HILITE, 0x0080u) X(MF_OWNERDRAW, 0x0100u)      \
    X(MF_BYPOSITION, 0x0400u) X(MF_SEPARATOR, 0x0800u) X(MF_DEFAULT, 0x1000u)    \
    X(MF_HELP, 0x4000u)

// Accelerator flags (Accelerator::flags). Without FVIRTKEY the key is a character code.
#define VLM_ACCEL_FLAGS(X)                                                       \
    X(FVIRTKEY, 0x01u) X(FNOINVERT, 0x02u) X(FSHIFT, 0x04u) X(FCONTROL, 0x08u)   \
    X(FALT, 0x10u)

// Virtual-key codes. Letters and digits are their characters: 'A'..'Z', '0'..'9'.
#define VLM_VIRTUAL_KEYS(X)                                                      \
    X(VK_LBUTTON, 0x01u) X(VK_RBUTTON, 0x02u) X(VK_CANCEL, 0x03u)                \
    X(VK_MBUTTON, 0x04u) X(VK_BACK, 0x08u) X(VK_TAB, 0x09u) X(VK_CLEAR, 0x0Cu)   \
    X(VK_RETURN, 0x0Du) X(VK_SHIFT, 0x10u) X(VK_CONTROL, 0x11u)                  \
    X(VK_MENU, 0x12u) X(VK_PAUSE, 0x13u) X(VK_CAPITAL, 0x14u)                    \
    X(VK_ESCAPE, 0x1Bu) X(VK_SPACE, 0x20u) X(VK_PRIOR, 0x21u) X(VK_NEXT, 0x22u)  \
    X(VK_END, 0x23u) X(VK_HOME, 0x24u) X(VK_LEFT, 0x25u) X(VK_UP, 0x26u)         \
    X(VK_RIGHT, 0x27u) X(VK_DOWN, 0x28u) X(VK_SNAPSHOT, 0x2Cu)                   \
    X(VK_INSERT, 0x2Du) X(VK_DELETE, 0x2Eu) X(VK_HELP, 0x2Fu)                    \
    X(VK_NUMPAD0, 0x60u) X(VK_NUMPAD1, 0x61u) X(VK_NUMPAD2, 0x62u)               \
    X(VK_NUMPAD3, 0x63u) X(VK_NUMPAD4, 0x64u) X(VK_NUMPAD5, 0x65u)               \
    X(VK_NUMPAD6, 0x66u) X(VK_NUMPAD7, 0x67u) X(VK_NUMPAD8, 0x68u)               \
    X(VK_NUMPAD9, 0x69u) X(VK_MULTIPLY, 0x6Au) X(VK_ADD, 0x6Bu)                  \
    X(VK_SEPARATOR, 0x6Cu) X(VK_SUBTRACT, 0x6Du) X(VK_DECIMAL, 0x6Eu)            \
    X(VK_DIVIDE, 0x6Fu) X(VK_F1, 0x70u) X(VK_F2, 0x71u) X(VK_F3, 0x72u)          \
    X(VK_F4, 0x73u) X(VK_F5, 0x74u) X(VK_F6, 0x75u) X(VK_F7, 0x76u)              \
    X(VK_F8, 0x77u) X(VK_F9, 0x78u) X(VK_F10, 0x79u) X(VK_F11, 0x7Au)            \
    X(VK_F12, 0x7Bu) X(VK_NUMLOCK, 0x90u) X(VK_SCROLL, 0x91u)                    \
    X(VK_OEM_1, 0xBAu) X(VK_OEM_PLUS, 0xBBu) X(VK_OEM_COMMA, 0xBCu)              \
    X(VK_OEM_MINUS, 0xBDu) X(VK_OEM_PERIOD, 0xBEu) X(VK_OEM_2, 0xBFu)            \
    X(VK_OEM_3, 0xC0u) X(VK_OEM_4, 0xDBu) X(VK_OEM_5, 0xDCu) X(VK_OEM_6, 0xDDu)  \
    X(VK_OEM_7, 0xDEu)

#define VLM_DEFINE_CONSTANT(name, value) inline constexpr DWORD name = value;
VLM_WINDOW_STYLES(VLM_DEFINE_CONSTANT)
VLM_WINDOW_EX_STYLES(VLM_DEFINE_CONSTANT)
VLM_DIALOG_STYLES(VLM_DEFINE_CONSTANT)
VLM_BUTTON_STYLES(VLM_DEFINE_CONSTANT)
VLM_EDIT_STYLES(VLM_DEFINE_CONSTANT)
VLM_STATIC_STYLES(VLM_DEFINE_CONSTANT)
VLM_COMBOBOX_STYLES(VLM_DEFINE_CONSTANT)
VLM_LISTBOX_STYLES(VLM_DEFINE_CONSTANT)
VLM_LISTVIEW_STYLES(VLM_DEFINE_CONSTANT)
VLM_TREEVIEW_STYLES(VLM_DEFINE_CONSTANT)
VLM_TRACKBAR_STYLES(VLM_DEFINE_CONSTANT)
VLM_UPDOWN_STYLES(VLM_DEFINE_CONSTANT)
VLM_TAB_STYLES(VLM_DEFINE_CONSTANT)
VLM_PROGRESS_STYLES(VLM_DEFINE_CONSTANT)
VLM_SCROLLBAR_STYLES(VLM_DEFINE_CONSTANT)
VLM_MENU_FLAGS(VLM_DEFINE_CONSTANT)
VLM_ACCEL_FLAGS(VLM_DEFINE_CONSTANT)
VLM_VIRTUAL_KEYS(VLM_DEFINE_CONSTANT)
#undef VLM_DEFINE_CONSTANT
