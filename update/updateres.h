// Resource ids of the firmware update tool (its library VLMV3_UpDate.res).
#pragma once

#define IDR_MAINFRAME 128
#define IDD_BEGIN_UPDATE 598
#define IDD_VLMV3_UPDATE_DIALOG 775

#define IDC_PROGRESS 1000
#define IDC_PORT_LABEL 1001
#define IDC_PORT_COMBO 1002
#define IDC_UPDATE_BUTTON 1003
#define IDC_RESTART_TEXT 1006
#define IDC_OPEN_IMAGE 1010
#define IDC_IMAGE_TEXT 1011
