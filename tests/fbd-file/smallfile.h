// A small current program file whose sections a test writes itself, and the
// record writers the cases share.
#pragma once
#include "tests/fbd-file/vfbbuilder.h"

#include <cstdio>
#include <functional>
#include <string>

namespace filetest {

// A small current file whose sections the case writes itself.
struct Small {
    std::string header = "KAV Ver:3.6";
    int pagesDown = 1;
    int pagesAcross = 1;
    int station = 1;
    int family = -1; // -1: the file ends after the entry group
    std::function<void(vfb::Bytes&)> labels = [](vfb::Bytes& b) { b.I32(0); };
    std::function<void(vfb::Bytes&)> blocks = [](vfb::Bytes& b) { b.I32(0); };
    std::function<void(vfb::Bytes&)> wires = [](vfb::Bytes& b) { b.I32(0); };
    std::function<void(vfb::Bytes&)> pins = [](vfb::Bytes& b) { b.I32(0); };
    std::function<void(vfb::Bytes&)> entries = [](vfb::Bytes& b) { b.I32(0); };

    std::string Build() const
    {
        vfb::Bytes b;
        b.Text(header);
        b.I32(0xFFFF);
        b.I32(pagesDown);
        for (int i = 0; i < 3; ++i) b.I32(0);
        b.I32(0); // model index
        b.I32(station);
        b.I32(1);
        b.I32(0);
        for (int i = 0; i < 12; ++i) b.I32(0);
        b.s += std::string(1280, '\0');
        labels(b);
        blocks(b);
        wires(b);
        pins(b);
        b.I32(0);
        for (int i = 0; i < 6; ++i) b.Fixed1000("");
        b.I32(0);
        for (int i = 0; i < 12; ++i) b.I32(0);
        entries(b);
        b.I32(pagesAcross);
        if (family != -1) {
            for (int i = 0; i < 40; ++i) b.I32(0);
            b.I32(1);
            b.I32(0);
            for (int i = 0; i < 3; ++i) b.I32(0);
            b.I32(family);
        }
        return b.s;
    }
};

inline void Head(vfb::Bytes& b, int type, const std::string& name, int pins = 1)
{
    b.I32(1); // the page it stands on (its point is the grid's corner)
    b.I32(type);
    b.I32(pins);
    b.F32(1);
    b.Point(0, 0);
    b.Text(name);
    b.Text("");
}

inline void Pin(vfb::Bytes& b, int dir, const std::string& owner, int id, const std::string& source = "", int sourcePin = 0)
{
    b.I32(dir);
    b.Text(owner);
    b.Text(dir ? "0" : "1");
    b.Text(source);
    b.I32(source.empty() ? 0 : 1);
    b.I32(id);
    b.Point(0, 0);
    b.I32(0);
    b.I32(sourcePin);
}

inline void Timer(vfb::Bytes& b, int number, int mode = 0)
{
    Head(b, 20, "B001", 2);
    b.I32(mode);
    b.I32(0);
    b.I32(0);
    b.F32(1);
    b.F32(1);
    b.I32(number);
    b.I32(number);
}

} // namespace filetest
