/*
 * Supports the restore page's file dialog. FiltrosDialogo turns a pipe-separated filter into Qt
 * name filters, and InicioDialogoRestauracao picks the start from the typed field or from the
 * group's remembered archives. EscolherArquivoRestauracao opens the non-native dialog at that
 * start and selects the first filter whose patterns match the start file.
 */
#include "backup/ui/dialogo_arquivo_restauracao.h"

#include "backup/arquivo_configuracao_backup.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString TodosOsArquivos = QStringLiteral("Todos os Arquivos (*)");

QStringList Padroes(const QString &Filtro)
{
    // Captures the last parenthesised group at the end of a filter: "Cópias (*.bck *.zip)" gives
    // "*.bck" and "*.zip", and a filter without such a group gives an empty list, which matches
    // nothing.
    static const QRegularExpression grupo(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch m = grupo.match(Filtro);
    return m.hasMatch() ? m.captured(1).split(u' ', Qt::SkipEmptyParts) : QStringList{};
}

} // namespace

QStringList FiltrosDialogo(const QString &Filtro)
{
    static const QRegularExpression padroesNoFim(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList partes = Filtro.split(u'|');
    QStringList filtros;
    bool todos = false;
    // Parts come in description/pattern pairs; a trailing description without patterns is dropped.
    for (int i = 0; i + 1 < partes.size(); i += 2) {
        QStringList padroes = partes[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString &p : padroes)
            if ((p = p.trimmed()) == QLatin1String("*.*"))
                p = QStringLiteral("*");
        padroes.removeDuplicates();
        todos = todos || padroes == QStringList{QStringLiteral("*")};
        QString descricao = partes[i];
        // Patterns already written in the description are removed so they are not shown twice:
        // "Cópia (*.bck)" with "*.bck" becomes "Cópia (*.bck)", not "Cópia (*.bck) (*.bck)".
        descricao.remove(padroesNoFim);
        filtros << QStringLiteral("%1 (%2)").arg(descricao, padroes.join(u' '));
    }
    if (!todos)
        filtros << TodosOsArquivos;
    return filtros;
}

QString InicioDialogoRestauracao(const IBackupSistemaPtr &Backup, const QString &Campo)
{
    const QString campo = Campo.trimmed();
    if (!campo.isEmpty()) {
        const QFileInfo digitado(campo);
        if (digitado.isFile() || digitado.isDir())
            return digitado.absoluteFilePath();
        // A typed path that does not exist yet still opens at its folder when that folder exists.
        if (digitado.absoluteDir().exists())
            return digitado.absolutePath();
    }
    if (!Backup)
        return {};
    TArquivoConfiguracaoBackup &configuracao = ArquivoConfiguracaoBackup();
    configuracao.Carregar();
    const IConfiguracaoSistemaBackupPtr ajuste = configuracao.Sistemas().PorBackupSistema(Backup);
    if (!ajuste)
        return {};
    QList<QFileInfo> lembrados;
    for (const IArquivoBCKPtr &a : {ajuste->Copia(), ajuste->Restauracao()})
        if (a && !a->Caminho().isEmpty())
            lembrados << QFileInfo(a->Caminho());
    QFileInfo maisNovo;
    // Only files that still exist compete; the later modification time wins.
    for (const QFileInfo &f : lembrados)
        if (f.isFile() && (!maisNovo.isFile() || f.lastModified() > maisNovo.lastModified()))
            maisNovo = f;
    if (maisNovo.isFile())
        return maisNovo.absoluteFilePath();
    // When neither file exists, the first remembered folder that still exists is used, the copy's
    // before the restore's.
    for (const QFileInfo &f : lembrados)
        if (f.absoluteDir().exists())
            return f.absolutePath();
    return {};
}

QString EscolherArquivoRestauracao(QWidget *Dono, const QString &Filtro, const QString &Inicio)
{
    QFileDialog dialogo(Dono);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    const QStringList filtros = FiltrosDialogo(Filtro);
    dialogo.setNameFilters(filtros);
    const QFileInfo inicio(Inicio);
    if (inicio.isFile()) {
        dialogo.setDirectory(inicio.absolutePath());
        for (const QString &f : filtros)
            if (QDir::match(Padroes(f), inicio.fileName())) {
                dialogo.selectNameFilter(f);
                break;
            }
        dialogo.selectFile(inicio.fileName());
    } else if (!Inicio.isEmpty()) {
        dialogo.setDirectory(Inicio);
    }
    if (dialogo.exec() != QDialog::Accepted)
        return {};
    return dialogo.selectedFiles().value(0);
}
