// When the ladder view's run, stop, monitor and transfer commands are enabled
// and checked: the editor is editing, running the program on the PC (run
// mode) or monitoring a relay (online), and a program read or write may run.
#pragma once

struct LadderModeFlags {
    bool Link = false;    // a relay is linked
    bool Online = false;  // monitoring
    bool RunMode = false; // the simulation runs
    bool Busy = false;    // a program read or write runs
};

struct LadderCommandState {
    bool Enabled = true;
    bool Checked = false;
};

enum LadderModeCommand { LMC_TRANSFER, LMC_MODULE_SETTINGS, LMC_RUN, LMC_STOP, LMC_MONITOR, LMC_SIMULATOR };

inline LadderCommandState LadderCommandStateOf(LadderModeCommand command, const LadderModeFlags& f)
{
    LadderCommandState s;
    switch (command) {
    case LMC_TRANSFER: s.Enabled = f.Link && !f.Online && !f.Busy; break;
    case LMC_MODULE_SETTINGS: s.Enabled = !f.Online && !f.Busy; break;
    case LMC_RUN:
        s.Enabled = !f.Online && !f.Busy;
        s.Checked = f.RunMode || f.Online;
        break;
    case LMC_STOP: s.Checked = !f.RunMode && !f.Online; break;
    case LMC_MONITOR:
        s.Enabled = f.Link && !f.Busy;
        s.Checked = f.Online;
        break;
    case LMC_SIMULATOR:
        s.Enabled = !f.Online && !f.Busy;
        s.Checked = f.RunMode;
        break;
    }
    return s;
}

// What Run does: enter run mode without a link, enter monitoring with one.
enum LadderRunAction { LRA_NOTHING, LRA_RUN_MODE, LRA_MONITOR };
inline LadderRunAction LadderRunActionOf(const LadderModeFlags& f)
{
    if (!f.RunMode && !f.Link)
        return LRA_RUN_MODE;
    if (f.Link && !f.Online)
        return LRA_MONITOR;
    return LRA_NOTHING;
}
