// Where the panel tests keep their pictures: ladder-panel-shots in the
// build tree, beside bin/.
#pragma once
#include <QDir>
#include <QImage>
#include <QString>

namespace paneltest {

inline void KeepPanelShot(const QImage& img, const char* name)
{
    const QString dir = QString(VLM_TEST_BIN_DIR) + "/../ladder-panel-shots";
    QDir().mkpath(dir);
    img.save(dir + "/" + name + ".png");
}

} // namespace paneltest
