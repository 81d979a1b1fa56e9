#pragma once
// Reading the catalogue file "sistemas.kvi": a data package holding "sistemas.xml" and
// the systems' pictures. The document fills the catalogue tables; the pictures go into
// the image lists.

#include "foundation/errors.h"
#include "foundation/files/arquivo.h"
#include "systems/lista_imagens.h"
#include "common/tabelas_catalogo.h"

#include <QDomElement>

class TBackupFile;

// A catalogue that cannot be read: a required element missing, a picture that does not
// decode, an archive that does not extract.
KV_DECLARE_EXCEPTION(ECatalogoSistemas, Exception)

// "sistemas.kvi" in DiretorioDadosAplicacao.
QString CaminhoArquivoCatalogo();
// "sistemas" in DiretorioTemporario: where the package is extracted while it is read.
IDiretorioPtr DiretorioTrabalhoCatalogo();

class TLeitorCatalogo
{
public:
    // Componente: the archive component to extract with (nothing: one of the reader's own).
    TLeitorCatalogo(TTabelasCatalogo &Tabelas, const TListasImagensSistemas &Imagens,
                    TBackupFile *Componente = nullptr);

    // False, with the tables untouched, when the package is missing; false, with empty
    // tables, when it holds no "sistemas.xml"; true once the document was read. Any
    // other failure raises and leaves the rows read so far and the working folder (for
    // support) in place.
    bool Carregar(const QString &Arquivo);
    // Reads "sistemas.xml" and its pictures from a folder as they are (nothing extracted,
    // nothing deleted): the pictures embedded for the built-in catalogue.
    void LerPasta(const QString &Pasta);

    // Another working folder than DiretorioTrabalhoCatalogo() (the command-line tool
    // works outside the hub's folders). It is deleted with its contents like the default.
    void DefinirPastaTrabalho(const QString &Pasta) { FPastaTrabalhoDefinida = Pasta; }

    // The largest image index the reader stores pictures at: the lists pad up to it.
    static constexpr int kMaiorIndiceImagem = 1000;

private:
    void LerDocumento(const QString &Caminho);
    void LerSistema(const QDomElement &Sistema);
    void LerJanelas(const QDomElement &Janelas, int32_t Codigo);
    void LerArquivosInstalacao(const QDomElement &Arquivos, int32_t Codigo);
    void LerBanco(const QDomElement &Banco, int32_t Codigo);
    void LerCatalogoNuvem(const QDomElement &Nuvem, int32_t Codigo, int32_t Indice);
    void CarregarPar(const QDomElement &Imagens, const QString &Pequena, const QString &Grande,
                     const TListaImagensPtr &ListaPequena, const TListaImagensPtr &ListaGrande, int32_t Indice);
    void CarregarIcone(const QDomElement &Imagens, int32_t Indice);
    QString CaminhoImagem(const QString &Nome) const;
    QImage LerImagem(const QString &Nome, const QString &Caminho) const;
    // A picture the catalogue requires: missing file and bad index are errors.
    QImage ImagemObrigatoria(const QString &Nome, int32_t Indice) const;

    TTabelasCatalogo &FTabelas;
    TListasImagensSistemas FImagens;
    TBackupFile *FComponente;
    QString FPastaTrabalhoDefinida;
    QString FPastaTrabalho;
    // Values a "janela" or "banco" without the element takes from the one read before it.
    TPlataforma FPlataformaJanela = ptDesconhecida;
    bool FAtualizacaoJanela = false;
    QString FNomeBackupAnterior;
};

// The picture four pixels larger each way: white 24-bit, the small one stretched over it.
QImage DerivarImagemGrande(const QImage &Pequena);
