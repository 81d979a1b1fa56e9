/*
 * Gives every test its own data root with the application folders, a two-theme provider and a
 * catalogue built from the built-in tables. The provider and catalogue are registered globally,
 * which is how TUsuarios finds them, and TearDown clears those registrations together with the
 * users list and current user, so no test inherits another's. Gravar and Ler go through
 * TArquivoXML, so tests can plant raw XML or check the exact elements the code wrote. Instalar
 * makes a built-in system count as installed by creating its executable and rebuilding the
 * catalogue.
 */
#pragma once
// A throw-away machine with the built-in catalogue and two themes (ids 0 and 3), and
// helpers that write and read the users file as text.

#include "customer/usuarios.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"
#include "support/temp_root.h"
#include "systems/catalogo_sistemas.h"
#include "common/tabelas_catalogo.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// A minimal theme keyed by its numeric id, with no commemorative dates and no event for any day.
class TemaTeste : public ITema
{
public:
    TemaTeste(int32_t id, QString nome) : FId(id), FNome(std::move(nome)) {}
    QString Chave() const override { return QString::number(FId); }
    void Atualizar(const IObjetoListavelPtr &) override {}
    int32_t Id() const override { return FId; }
    QString Nome() const override { return FNome; }
    std::shared_ptr<TDatasComemorativas> DatasComemorativas() const override { return nullptr; }
    IEventoTemaPtr Hoje(const QDate &) const override { return nullptr; }

private:
    int32_t FId;
    QString FNome;
};

class TemasTeste : public IProvedorTemas
{
public:
    void Carregar() override {}
    bool Recarregar() override { return true; }
    // A linear search by id; an id not in FTemas, such as 7 or 9 in the tests, gives nullptr.
    ITemaPtr Tema(int32_t Id) const override
    {
        for (const ITemaPtr &t : FTemas)
            if (t->Id() == Id)
                return t;
        return nullptr;
    }
    // Public, so tests can compare a user's theme with these same shared objects.
    std::vector<ITemaPtr> FTemas{std::make_shared<TemaTeste>(0, "Padrão"), std::make_shared<TemaTeste>(3, "Natal")};
};

class UsuariosTeste : public ::testing::Test
{
protected:
    // The folders are configured first, and the themes and catalogue are registered before any
    // test builds a TUsuarios that reads them.
    void SetUp() override
    {
        ConfigurarPastasAplicacao();
        FTemas = std::make_shared<TemasTeste>();
        DefinirProvedorTemas(FTemas);
        FCatalogo = std::make_shared<TCatalogoSistemas>();
        RegistrarCatalogoSistemas(FCatalogo);
        FCatalogo->Preparar(TListasImagensSistemas::Criar());
        FCatalogo->UsarCatalogoPadrao();
    }
    void TearDown() override
    {
        FCatalogo.reset();
        DefinirProvedorTemas(nullptr);
        DefinirUsuarios(nullptr);
        DefinirUsuarioAtual(nullptr);
    }

    static QString Caminho(const QString &nome = TUsuarios::NomeArquivo())
    {
        return caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), nome);
    }
    // Packs the XML text into the users file.
    static void Gravar(const QString &xml, const QString &nome = TUsuarios::NomeArquivo())
    {
        TArquivoXML arquivo(Caminho(nome));
        // An ASSERT inside a void helper returns only from the helper, so the calling test keeps
        // running after a bad XML text.
        ASSERT_TRUE(arquivo.Documento().setContent(xml));
        arquivo.Salvar();
    }
    // The document the users file holds now.
    static QDomDocument Ler(const QString &nome = TUsuarios::NomeArquivo())
    {
        TArquivoXML arquivo(Caminho(nome));
        arquivo.Carregar();
        return arquivo.Documento();
    }
    ISistemaPtr Sistema(int codigo, TPlataforma plataforma = ptWindows) const
    {
        return FCatalogo->Sistemas()->PorCodigo(codigo, plataforma);
    }
    // Makes a local system of the built-in catalogue count as installed: its executable
    // goes under the software house's folder and the catalogue is rebuilt (merging).
    void Instalar(int codigo)
    {
        // Only a local TSistema has a Pasta; for any other kind the cast gives null and the helper
        // stops.
        auto local = std::dynamic_pointer_cast<TSistema>(Sistema(codigo));
        ASSERT_TRUE(local);
        const QString pasta = caminhos::Juntar(DiretorioFabricante()->Caminho(), local->Pasta());
        QDir().mkpath(pasta);
        QFile f(caminhos::Juntar(pasta, local->Pasta() + ".exe"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        // Rebuilding the catalogue is what lets Instalado see the new executable.
        FCatalogo->UsarCatalogoPadrao();
        ASSERT_TRUE(Sistema(codigo)->Instalado());
    }

    // Declared first, so it is destroyed after the themes and catalogue members.
    TempRoot FRaiz;
    std::shared_ptr<TemasTeste> FTemas;
    std::shared_ptr<TCatalogoSistemas> FCatalogo;
};
