// The yardstick of the layout's figures: the same blocks and wires laid out
// by Graphviz's dot, left to right, and what it made of them: the wires it
// turned back to open loops and the crossings its ordering left. The tests
// that compare with it need the `dot` program (scripts/install-deps.sh
// installs graphviz); without it they fail with that message.
#pragma once
#include "fbd/model/diagrammodel.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <map>
#include <string>

namespace layoutcheck {

// The diagram as a graph for dot: a node per block, an edge per wire.
inline std::string DotGraph(const CDiagramModel& d)
{
    std::string out = "digraph diagram {\n  rankdir=LR;\n";
    for (const CItemBase* b : d.m_BlockList.m_List)
        out += "  \"" + std::string(b->m_strName.GetString()) + "\";\n";
    for (const CWire& w : d.m_WireList.m_List)
        out += "  \"" + std::string(w.m_strSource.GetString()) + "\" -> \"" + w.m_strTarget.GetString() + "\";\n";
    return out + "}\n";
}

// What dot made of a diagram; `error` says why there is nothing.
struct DotFigures {
    int back = 0;
    int crossings = 0;
    std::string error;
};

// Runs dot on the diagram's graph: the edges whose head it placed left of
// their tail, and the crossings its verbose report gives (one line per
// part of the graph it orders, summed).
inline DotFigures RunDot(const CDiagramModel& d)
{
    DotFigures out;
    QProcess dot;
    dot.start("dot", {"-v", "-Tplain"});
    if (!dot.waitForStarted()) {
        out.error = "dot did not start: install graphviz (scripts/install-deps.sh)";
        return out;
    }
    dot.write(QByteArray::fromStdString(DotGraph(d)));
    dot.closeWriteChannel();
    if (!dot.waitForFinished(-1) || dot.exitCode() != 0) {
        out.error = "dot failed: " + dot.readAllStandardError().toStdString();
        return out;
    }
    std::map<QString, double> x;
    const QStringList lines = QString::fromUtf8(dot.readAllStandardOutput()).split('\n');
    for (const QString& line : lines) {
        // Names dot had to quote (HS-I01) come back in quotes.
        const QStringList f = QString(line).remove('"').split(' ', Qt::SkipEmptyParts);
        if (f.size() > 3 && f[0] == "node")
            x[f[1]] = f[2].toDouble();
        else if (f.size() > 3 && f[0] == "edge" && x.count(f[2]) && x.count(f[1]))
            out.back += x[f[2]] < x[f[1]];
    }
    for (const QString& line : QString::fromUtf8(dot.readAllStandardError()).split('\n')) {
        // "mincross <graph>: <n> crossings, <t> secs."
        const QStringList f = line.split(' ', Qt::SkipEmptyParts);
        if (f.size() > 3 && f[0] == "mincross" && f[1].endsWith(':') && f[3].startsWith("crossings"))
            out.crossings += f[2].toInt();
    }
    return out;
}

} // namespace layoutcheck
