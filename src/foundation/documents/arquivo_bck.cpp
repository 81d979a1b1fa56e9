/*
 * Wraps a container file on disk around a TBackupFile component. The component is either the
 * caller's, or one made and owned here whose OnError raises through ErroBackup. At construction
 * the container's stored file list is read through GetArchiveTitle, and each non-empty line is
 * parsed by LerLinhaListaArquivos into a TArquivoVirtual. Copiar and Restaurar stop any operation
 * the component still has running before they start their own.
 */
#include "foundation/documents/arquivo_bck.h"

#include "foundation/archive/dos_date.h"
#include "foundation/errors.h"
#include "foundation/files/arquivo_disco.h"
#include "foundation/files/arquivo_virtual.h"
#include "foundation/files/erros_arquivo.h"
#include "foundation/files/modo_grupo.h"

namespace {

const QString kArquivoInvalido = QStringLiteral("tipo de arquivo inválido");
constexpr qint32 kErroTipoArquivo = 5;

// The component reports once, at the end of its operation: raising here makes the
// failure leave the creation, Copiar or Restaurar that ran it.
void ErroBackup(TBackupFile *, qint32 Error, const QString &ErrString)
{
    // The message is compared in lower case, so the component's letter case does not matter. Any
    // other code, or another message with this code, becomes a plain Exception.
    if (Error == kErroTipoArquivo && ErrString.toLower().contains(kArquivoInvalido))
        throw EArquivoBCKInvalido(ErrString);
    throw Exception(ErrString);
}

EConvertError ErroConversao(const QString &texto, const QString &linha)
{
    return EConvertError(
        QStringLiteral("'%1' não é um valor inteiro válido (linha \"%2\" da lista de arquivos)").arg(texto, linha));
}

} // namespace

IArquivoVirtualPtr LerLinhaListaArquivos(const QString &Linha)
{
    // Only the first tab separates the path from the numbers. For "c:\a=b.txt\t1234=56" the path
    // is "c:\a=b.txt", the date text is "1234" and the size text is "56".
    const qsizetype tab = Linha.indexOf(u'\t');
    // The '=' after the tab: a stored path may hold one itself.
    const qsizetype igual = tab < 0 ? -1 : Linha.indexOf(u'=', tab + 1);
    if (tab < 0 || igual < 0)
        throw ErroConversao(Linha, Linha);
    const QString textoData = Linha.mid(tab + 1, igual - tab - 1);
    const QString textoTamanho = Linha.mid(igual + 1);
    bool ok = false;
    // The number texts are trimmed, so spaces around the numbers are accepted.
    const qint32 dataDos = textoData.trimmed().toInt(&ok);
    if (!ok)
        throw ErroConversao(textoData, Linha);
    const qint64 tamanho = textoTamanho.trimmed().toLongLong(&ok);
    if (!ok)
        throw ErroConversao(textoTamanho, Linha);
    return std::make_shared<TArquivoVirtual>(Linha.left(tab), data_dos::ParaDataHora(dataDos), tamanho);
}

TArquivoBCK::TArquivoBCK(const QString &Caminho, TBackupFile *Backup)
    : FArquivoDisco(std::make_shared<TArquivoDisco>(Caminho)), FBackup(Backup)
{
    if (!FBackup) {
        FBackupProprio = std::make_unique<TBackupFile>();
        FBackup = FBackupProprio.get();
        FBackupCriado = true;
        FBackup->SaveFileID = true;
        FBackup->OnError = ErroBackup;
    }
    LerConteudo();
}

TArquivoBCK::~TArquivoBCK() = default;

void TArquivoBCK::LerConteudo()
{
    // When the container is missing, Conteudo stays empty and no error is raised.
    if (!FArquivoDisco->Existe())
        return;
    QStringList lista;
    FBackup->GetArchiveTitle(FArquivoDisco->Caminho(), &lista);
    // One malformed line throws EConvertError out of the constructor, and no partial list is kept.
    for (const QString &linha : lista)
        if (!linha.isEmpty())
            FConteudo.push_back(LerLinhaListaArquivos(linha));
}

bool TArquivoBCK::Copiar(const QStringList &Arquivos)
{
    // A component passed in by the caller may still be busy. It is stopped first so that the new
    // backup does not start on top of the old one.
    if (FBackup->Busy())
        FBackup->Stop();
    return FBackup->Backup(Arquivos, FArquivoDisco->Caminho());
}

bool TArquivoBCK::Restaurar(const QString &Diretorio)
{
    if (FBackup->Busy())
        FBackup->Stop();
    FecharArquivoDados(FArquivoDisco->Caminho());
    return FBackup->Restore(FArquivoDisco->Caminho(), Diretorio);
}

bool TArquivoBCK::Restaurar(const IDiretorioPtr &Diretorio)
{
    return Restaurar(Diretorio->Caminho());
}

void TArquivoBCK::DefinirProgresso(TProgressoBCK OnProgresso)
{
    if (!OnProgresso) {
        FBackup->OnProgress = nullptr;
        return;
    }
    // The adapter drops the component and the file name and passes Continue by reference, so
    // clearing Continuar in the callback reaches the component.
    FBackup->OnProgress = [OnProgresso](TBackupFile *, const QString &, TPercentage Percent, bool &Continue) {
        OnProgresso(Percent, Continue);
    };
}
