#pragma once
// A system of the catalogue as the main window sees it, with the demo catalogue's own
// pictures, counting its launches and focus requests.

#include "foundation/files/arquivo_disco.h"
#include "foundation/files/erros_arquivo.h"
#include "systems/lista_imagens.h"
#include "systems/sistema.h"

#include <QDir>

class TSistemaFalso : public ISistema
{
public:
    // `arquivo` is the pictures' base name in resources/rendered/systems ("kvfiscal");
    // a cloud system takes its "_nuvem" pictures.
    TSistemaFalso(int codigo, const QString &rotulo, TPlataforma plataforma, int indice, const QString &arquivo)
        : FCodigo(codigo), FRotulo(rotulo), FPlataforma(plataforma), FIndice(indice)
    {
        // A negative index means no picture: the four images stay null and no file is read.
        if (indice < 0)
            return;
        // For example, arquivo "kvfiscal" on ptNuvem gives the base
        // ".../rendered/systems/kvfiscal_nuvem", so the large lit picture is read from
        // "kvfiscal_nuvem_ligada_grande.bmp".
        const QString base = QStringLiteral(KV_RESOURCES_DIR "/rendered/systems/") + arquivo +
                             (plataforma == ptNuvem ? QStringLiteral("_nuvem") : QString());
        auto carregar = [&](const QString &sufixo) {
            // Each bitmap is passed to TListaImagens::Mascarar with white as the mask colour.
            return TListaImagens::Mascarar(QImage(base + sufixo + QStringLiteral(".bmp")), Qt::white);
        };
        FOff = carregar(QStringLiteral("_desligada"));
        FOn = carregar(QStringLiteral("_ligada"));
        FOffGrande = carregar(QStringLiteral("_desligada_grande"));
        FOnGrande = carregar(QStringLiteral("_ligada_grande"));
    }

    // Joins the code and the platform's number, e.g. code 5 on platform value 1 gives "5;1", so
    // the same code on two platforms gives two keys.
    QString Chave() const override { return QStringLiteral("%1;%2").arg(FCodigo).arg(int(FPlataforma)); }
    void Atualizar(const IObjetoListavelPtr &) override {}
    QString Rotulo() const override { return FRotulo; }
    QString Descricao() const override { return FRotulo; }
    int32_t IndiceImagem() const override { return FIndice; }
    int32_t Codigo() const override { return FCodigo; }
    TPlataforma Plataforma() const override { return FPlataforma; }
    QImage ImagemOff() const override { return FOff; }
    QImage ImagemOn() const override { return FOn; }
    QImage ImagemOffGrande() const override { return FOffGrande; }
    QImage ImagemOnGrande() const override { return FOnGrande; }
    bool InclusaoAutomatica() const override { return false; }
    void SetRotulo(const QString &Rotulo) override { FRotulo = Rotulo; }
    void SetIndiceImagem(int32_t) override {}
    bool Instalado() const override { return true; }
    bool Executando() override { return FExecutando; }
    void Executar() override
    {
        // This check comes before the counters, so a failed launch is neither counted nor marks
        // the system running.
        if (!ProgramaAusente.isEmpty())
            throw EArquivoNaoEncontrado(std::make_shared<TArquivoDisco>(ProgramaAusente),
                                        QStringLiteral("O programa do sistema %1 não foi encontrado: %2")
                                            .arg(FRotulo, ProgramaAusente));
        ++Execucoes;
        FExecutando = true;
    }
    bool Focar() override
    {
        ++Focos;
        // Every request is counted, but it succeeds only once a launch or the test has set
        // FExecutando.
        return FExecutando;
    }

    // A test can set this directly to make Executando and Focar report a running system without a
    // launch.
    bool FExecutando = false;
    QString ProgramaAusente; // set: the launch fails as a removed program does
    int Execucoes = 0;
    int Focos = 0;

private:
    int FCodigo;
    QString FRotulo;
    TPlataforma FPlataforma;
    int FIndice;
    QImage FOff, FOn, FOffGrande, FOnGrande;
};
