/*
 * Keeps the backup settings file, which holds archive paths per system and folders per server.
 * These are read into two lists and written back as XML under a "backup" root. Carregar rebuilds
 * the lists from the disk. Salvar writes them, or deletes the file when both lists are empty. A
 * file that cannot be read is logged, kept aside and deleted, so later loads start empty. One
 * instance lives as an application service: CriarArquivoConfiguracaoBackup registers it and
 * ArquivoConfiguracaoBackup returns it.
 */
#include "backup/arquivo_configuracao_backup.h"

#include "foundation/files/arquivo_preservado.h"
#include "foundation/documents/nos_documento.h"
#include "foundation/errors.h"
#include "foundation/files/diretorio.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/paths.h"
#include "foundation/servicos/servicos.h"

#include <QFile>

namespace {

QDomElement Filho(const QDomElement &Pai, const QString &Nome) { return Pai.firstChildElement(Nome); }

void AcrescentarTexto(QDomDocument &Doc, QDomElement &Pai, const QString &Nome, const QString &Texto)
{
    QDomElement e = Doc.createElement(Nome);
    e.appendChild(Doc.createTextNode(Texto));
    Pai.appendChild(e);
}

// A missing element gives no archive. Otherwise the element's text becomes the archive path;
// Carregar is ready for this construction to throw.
IArquivoBCKPtr ArquivoGuardado(const QDomElement &Entrada, const QString &Nome)
{
    const QDomElement e = Filho(Entrada, Nome);
    if (e.isNull())
        return nullptr;
    return std::make_shared<TArquivoBCK>(e.text());
}

} // namespace

TArquivoConfiguracaoBackup::TArquivoConfiguracaoBackup(const QString &Caminho, TBackupsSistemasPtr Backups)
    : FArquivo(Caminho), FBackups(std::move(Backups))
{
}

void TArquivoConfiguracaoBackup::Limpar()
{
    FSistemas.Limpar();
    FServidores.Limpar();
}

void TArquivoConfiguracaoBackup::Carregar()
{
    // With no file on disk, the lists are left as they were; they are cleared only when a file is
    // there to load.
    if (!FArquivo.Existe())
        return;
    Limpar();
    try {
        FArquivo.Carregar();
    } catch (const Exception &erro) {
        DeixarDeLado(erro.Message());
        return;
    }
    // A root element other than "backup" leaves both lists empty.
    const QDomElement raiz = FArquivo.Documento().documentElement();
    if (raiz.tagName() != QStringLiteral("backup"))
        return;
    // Filho on a null element returns a null element, so a missing "caminhos" section simply skips
    // the loop.
    for (QDomElement s = Filho(Filho(raiz, QStringLiteral("caminhos")), QStringLiteral("sistema")); !s.isNull();
         s = s.nextSiblingElement(QStringLiteral("sistema"))) {
        const QString rotulo = Filho(s, QStringLiteral("rotulo")).text();
        IBackupSistemaPtr backup;
        // Entries are matched to the known backups by label. A label with no matching backup, or
        // no backup list at all, drops the entry.
        if (FBackups)
            backup = FBackups->Primeiro([&](const IBackupSistemaPtr &b) { return b->Rotulo() == rotulo; });
        if (!backup)
            continue;
        IArquivoBCKPtr copia, restauracao;
        try {
            copia = ArquivoGuardado(s, QStringLiteral("copia"));
            restauracao = ArquivoGuardado(s, QStringLiteral("restauracao"));
        } catch (const Exception &) {
            // An archive that can no longer be read leaves the rest of the entry empty.
        }
        // The entry is still added after a read failure, keeping whatever archives were read
        // before it.
        FSistemas.Adicionar(backup, copia, restauracao, true);
    }
    for (QDomElement s = Filho(Filho(raiz, QStringLiteral("servidores")), QStringLiteral("servidor")); !s.isNull();
         s = s.nextSiblingElement(QStringLiteral("servidor"))) {
        const QString nome = Filho(s, QStringLiteral("nome")).text();
        const QDomElement remoto = Filho(s, QStringLiteral("caminho_remoto"));
        IDiretorioPtr caminhoRemoto;
        // A missing remote path leaves the folder null, while an empty element still creates a
        // directory object.
        if (!remoto.isNull())
            caminhoRemoto = std::make_shared<TDiretorio>(remoto.text());
        // Servers without a name are dropped.
        if (!nome.isEmpty())
            FServidores.Adicionar(nome, caminhoRemoto, Filho(s, QStringLiteral("caminho_local")).text(), true);
    }
}

void TArquivoConfiguracaoBackup::DeixarDeLado(const QString &Motivo)
{
    // Every copy and restore reloads this file first: left in place, one damaged file would
    // stop them all. Only archive paths and server folders are lost, which the user sets again.
    const QString texto = TextoArquivoIlegivel(FArquivo.Caminho(), Motivo);
    // The error is logged before anything else, so the reason is recorded even when keeping the
    // file aside fails.
    ArquivoLog()->Erro(texto);
    try {
        PreservarArquivoDanificado(FArquivo.Caminho());
    } catch (const Exception &) {
        // Not kept aside: the file stays untouched and the failure names it.
        throw EArquivoIlegivel(texto);
    }
    // The file is deleted only after it was kept aside. The lists were already cleared at the
    // start of Carregar.
    FArquivo.Apagar();
    ArquivoLog()->Alerta(QStringLiteral("As configurações de backup recomeçam vazias."));
}

void TArquivoConfiguracaoBackup::Salvar()
{
    // With nothing to keep, the file is deleted instead of written empty, and the next Carregar
    // then finds no file.
    if (FSistemas.Quantidade() == 0 && FServidores.Quantidade() == 0) {
        if (FArquivo.Existe())
            FArquivo.Apagar();
        return;
    }
    QDomDocument &doc = FArquivo.Documento();
    // The document is emptied and rebuilt in full each time, so entries removed from the lists
    // also disappear from the file.
    ApagarFilhos(doc);
    QDomElement raiz = doc.createElement(QStringLiteral("backup"));
    doc.appendChild(raiz);
    if (FSistemas.Quantidade() > 0) {
        QDomElement caminhos = doc.createElement(QStringLiteral("caminhos"));
        raiz.appendChild(caminhos);
        for (const IConfiguracaoSistemaBackupPtr &c : FSistemas) {
            QDomElement s = doc.createElement(QStringLiteral("sistema"));
            caminhos.appendChild(s);
            // The entry's key is written as "rotulo", the element Carregar reads back to match
            // against backup labels.
            AcrescentarTexto(doc, s, QStringLiteral("rotulo"), c->Chave());
            if (c->Copia())
                AcrescentarTexto(doc, s, QStringLiteral("copia"), c->Copia()->Caminho());
            if (c->Restauracao())
                AcrescentarTexto(doc, s, QStringLiteral("restauracao"), c->Restauracao()->Caminho());
        }
    }
    if (FServidores.Quantidade() > 0) {
        QDomElement servidores = doc.createElement(QStringLiteral("servidores"));
        raiz.appendChild(servidores);
        for (const IConfiguracaoServidorBackupPtr &c : FServidores) {
            QDomElement s = doc.createElement(QStringLiteral("servidor"));
            servidores.appendChild(s);
            AcrescentarTexto(doc, s, QStringLiteral("nome"), c->Nome());
            // "caminho_remoto" is always written, unlike "copia" and "restauracao", which are
            // written only when set.
            AcrescentarTexto(doc, s, QStringLiteral("caminho_remoto"), TextoCaminhoRemoto(c));
            AcrescentarTexto(doc, s, QStringLiteral("caminho_local"), c->CaminhoLocal());
        }
    }
    FArquivo.Salvar();
}

// Dereferences the registered service, so it must be called only after
// CriarArquivoConfiguracaoBackup.
TArquivoConfiguracaoBackup &ArquivoConfiguracaoBackup() { return *ServicoExigido<TArquivoConfiguracaoBackup>(); }

void CriarArquivoConfiguracaoBackup(TBackupsSistemasPtr Backups)
{
    // The file is backup.kvi in the application data folder.
    RegistrarServico(std::make_shared<TArquivoConfiguracaoBackup>(
        caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), QStringLiteral("backup.kvi")), std::move(Backups)));
}
