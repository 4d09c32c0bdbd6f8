#include "platform/gui/qtlanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

// The translation installed now (none while Qt speaks English).
std::unique_ptr<QTranslator>& Installed()
{
    static std::unique_ptr<QTranslator> t;
    return t;
}

} // namespace

namespace vlm {

bool UseQtLanguage(const char* locale)
{
    std::unique_ptr<QTranslator>& installed = Installed();
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    if (!locale || !*locale)
        return true;
    // "qt_<locale>" gathers the translations of each Qt module installed.
    auto translator = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QStringLiteral("qt_") + QString::fromLatin1(locale), folder))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}

} // namespace vlm
