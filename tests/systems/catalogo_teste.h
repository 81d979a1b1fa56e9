#pragma once
// Catalogue packages made the way the software house publishes them: a sistemas.xml and
// BMP pictures packed into sistemas.kvi in the hub's data folder of a throw-away root.

#include "foundation/documents/arquivo_bck.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"
#include "support/temp_root.h"
#include "systems/catalogo_sistemas.h"
#include "systems/leitor_catalogo.h"
#include "systems/provedores_sistemas.h"
#include "common/tabelas_catalogo.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A stored cloud configuration that only names its server.
class TConfiguracaoNuvemFalsa : public IConfiguracaoNuvem
{
public:
    explicit TConfiguracaoNuvemFalsa(QString servidor) : FServidor(std::move(servidor)) {}
    QString Chave() const override { return {}; }
    void Atualizar(const IObjetoListavelPtr &) override {}
    std::shared_ptr<ISistemaNuvem> Sistema() const override { return nullptr; }
    QString Aplicacao() const override { return {}; }
    QString Servidor() const override { return FServidor; }
    int32_t Porta() const override { return 0; }
    QString Dominio() const override { return {}; }
    QString Usuario() const override { return {}; }
    QString Senha() const override { return {}; }
    void SetUsuario(const QString &) override {}
    void SetSenha(const QString &) override {}
    void Executar() override {}

private:
    QString FServidor;
};

class CatalogoTeste : public ::testing::Test
{
protected:
    void SetUp() override { ConfigurarPastasAplicacao(); }

    // Rows and pictures of a catalogue of the test's own, for systems built by hand.
    TTabelasCatalogo &TabelasCatalogo() { return FAmbiente->Tabelas; }
    TAmbienteCatalogoPtr FAmbiente = std::make_shared<TAmbienteCatalogo>();

    // A picture file to pack, filled with one colour.
    void Imagem(const QString &nome, int lado, const QColor &cor)
    {
        QImage imagem(lado, lado, QImage::Format_RGB888);
        imagem.fill(cor);
        ASSERT_TRUE(imagem.save(FOrigem.filePath(nome), "BMP"));
        FArquivos << FOrigem.filePath(nome);
    }
    // Any other file to pack.
    void Arquivo(const QString &nome, const QByteArray &conteudo)
    {
        QFile f(FOrigem.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        FArquivos << FOrigem.filePath(nome);
    }
    // Packs sistemas.xml (unless Xml is null) with the files added so far into
    // sistemas.kvi; the files are forgotten for the next package.
    void Publicar(const QByteArray &Xml)
    {
        if (!Xml.isNull())
            Arquivo(QStringLiteral("sistemas.xml"), Xml);
        QFile::remove(CaminhoPacote());
        TArquivoBCK pacote(CaminhoPacote());
        ASSERT_TRUE(pacote.Copiar(FArquivos));
        for (const QString &arquivo : FArquivos)
            QFile::remove(arquivo);
        FArquivos.clear();
    }
    static QString CaminhoPacote()
    {
        return caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), QStringLiteral("sistemas.kvi"));
    }
    static QString PastaTrabalho() { return DiretorioTrabalhoCatalogo()->Caminho(); }
    // A file (an executable, a licence) under the software house's program folder.
    QString Instalar(const QString &relativo, const QByteArray &conteudo = "x")
    {
        const QString caminho = caminhos::Juntar(DiretorioFabricante()->Caminho(), relativo);
        QDir().mkpath(caminhos::Diretorio(caminho));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }

    TempRoot FRaiz;
    QTemporaryDir FOrigem;
    QStringList FArquivos;
};

// One "sistema" element; Extra goes inside it (groups, windows, databases...).
inline QByteArray Sistema(int codigo, const QString &rotulo, const QString &plataforma, const QString &extra = {})
{
    return QStringLiteral("<sistema><codigo>%1</codigo><rotulo>%2</rotulo><plataforma>%3</plataforma>"
                          "<descricao>%2 descrito</descricao>"
                          "<executavel><pasta>%2</pasta><arquivo>%2.exe</arquivo><parametro>-p %1</parametro>"
                          "</executavel>%4</sistema>")
        .arg(codigo)
        .arg(rotulo, plataforma, extra)
        .toUtf8();
}

inline QByteArray Documento(const QList<QByteArray> &sistemas)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sistemas>";
    for (const QByteArray &s : sistemas)
        xml += s;
    return xml + "</sistemas>";
}

inline QString Banco(const QString &rotulo, const QString &nome, const QString &extra = {})
{
    return QStringLiteral("<banco><rotulo>%1</rotulo><nome>%2</nome><porta_padrao>3050</porta_padrao>"
                          "<usuario>SYSDBA</usuario><senha>segredo</senha><gerenciador_bd>Firebird 2.5</gerenciador_bd>"
                          "%3</banco>")
        .arg(rotulo, nome, extra);
}
