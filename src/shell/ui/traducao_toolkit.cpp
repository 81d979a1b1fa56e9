/*
 * Sets Brazilian Portuguese as the default locale and installs the toolkit's own qtbase
 * translation from the Qt translations folder, so the built-in dialogs, buttons and menus show
 * Portuguese text.
 */
#include "shell/ui/traducao_toolkit.h"

#include "foundation/log/arquivo_log.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool TraduzirJanelasToolkit()
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // The default locale is set before loading, so locale-dependent formatting follows Brazil even
    // when no translation file is found.
    QLocale::setDefault(brasil);
    // Owned by the application object, so it lives as long as the windows it translates.
    auto *traducao = new QTranslator(qApp);
    if (!traducao->load(brasil, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducao;
        if (const IArquivoLogPtr log = ArquivoLog())
            log->Informacao(QStringLiteral("Traduções do Qt para português não encontradas em %1.")
                                .arg(QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        return false;
    }
    QApplication::installTranslator(traducao);
    return true;
}
