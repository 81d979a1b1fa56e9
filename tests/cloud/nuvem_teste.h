/*
 * Gives each cloud test a fixture whose members are built before SetUp runs, so the temporary
 * root, the catalogue environment and the system list already exist when SetUp fills them. SetUp
 * configures the application folders and puts three cloud rows in the environment's tables, two
 * with code 5 and one with code 8. It then builds three systems over that same environment, one of
 * them with code 6, which no row carries, and registers all three in FSistemas. Last, it installs
 * a fresh encrypted file store as the credential store. The nuvem.kvi helpers all resolve one path
 * under the application data folder, and Lista pairs that path with the registered systems.
 */
#pragma once
// A throw-away root with two cloud systems of the test's own catalogue (code 5 and the
// code-8 system), the encrypted file store as the credential store, and nuvem.kvi written
// and read as documents.

#include "cloud/armazem_arquivo_cifrado.h"
#include "cloud/configuracoes_nuvem.h"
#include "cloud/credenciais.h"
#include "common/tabelas_catalogo.h"
#include "foundation/documents/arquivo_xml.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"
#include "support/temp_root.h"
#include "systems/ambiente_catalogo.h"
#include "systems/sistemas_especiais.h"

#include <QFile>
#include <gtest/gtest.h>

class NuvemTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ConfigurarPastasAplicacao();
        // Two rows share code 5, so that code has more than one cloud entry; the second and the
        // code-8 row leave some texts empty.
        TDadosSistemaNuvem primeira{5, QStringLiteral("nuvem.exemplo"), 3389, QStringLiteral("FOLHA"),
                                    QStringLiteral("dominio.exemplo"), QStringLiteral("/param")};
        TDadosSistemaNuvem segunda{5, QStringLiteral("segunda.exemplo"), 4000, QStringLiteral("OUTRA"),
                                   QStringLiteral("outro.exemplo"), QString()};
        TDadosSistemaNuvem dedodoz{8, QStringLiteral("dd.exemplo"), 3390, QStringLiteral("APP"), QString(), QString()};
        FAmbiente->Tabelas.SistemasNuvem = {primeira, segunda, dedodoz};
        FFolha = std::make_shared<TSistemaNuvem>(Dados(5, QStringLiteral("Folha Nuvem")), FAmbiente);
        FDeDodoz = std::make_shared<TDeDodoz>(Dados(8, QStringLiteral("DeDodoz")), 1234, FAmbiente);
        // Code 6 has no row in SistemasNuvem, giving tests a cloud system without a catalogue
        // line.
        FSemLinha = std::make_shared<TSistemaNuvem>(Dados(6, QStringLiteral("Sem Linha")), FAmbiente);
        FSistemas->Adicionar(FFolha, true);
        FSistemas->Adicionar(FDeDodoz, true);
        FSistemas->Adicionar(FSemLinha, true);
        // Default-constructed, so its files lie in the user's own config folder under the root, as
        // the migration test checks.
        FArmazem = std::make_shared<TArmazemArquivoCifrado>();
        DefinirArmazemCredenciais(FArmazem);
    }

    // Builds a cloud-platform record with no image (index -1) and an executable named after the
    // label, so "DeDodoz" gives "DeDodoz.exe".
    static TDadosSistema Dados(int32_t Codigo, const QString &Rotulo)
    {
        TDadosSistema d;
        d.CodigoSistema = Codigo;
        d.Rotulo = Rotulo;
        d.Plataforma = ptNuvem;
        d.IndiceImagem = -1;
        d.Executavel = Rotulo + QStringLiteral(".exe");
        return d;
    }

    QString CaminhoNuvem() const
    {
        return caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), TConfiguracoesNuvem::NomeArquivo());
    }
    void EscreverNuvem(const QString &Xml) const
    {
        TArquivoXML arquivo(CaminhoNuvem());
        // An ASSERT in a void helper returns only from this helper on failure, so Salvar is
        // skipped but the calling test goes on.
        ASSERT_TRUE(arquivo.Documento().setContent(Xml));
        arquivo.Salvar();
    }
    QDomDocument LerNuvem() const
    {
        TArquivoXML arquivo(CaminhoNuvem());
        arquivo.Carregar();
        return arquivo.Documento();
    }
    std::shared_ptr<TConfiguracoesNuvem> Lista() const
    {
        // Each call builds a new settings object over the current file path and the shared
        // FSistemas list.
        return std::make_shared<TConfiguracoesNuvem>(CaminhoNuvem(), FSistemas);
    }

    TempRoot FRaiz;
    TAmbienteCatalogoPtr FAmbiente = std::make_shared<TAmbienteCatalogo>();
    TSistemasNuvemPtr FSistemas = std::make_shared<TSistemasNuvem>();
    ISistemaNuvemPtr FFolha, FDeDodoz, FSemLinha;
    std::shared_ptr<TArmazemArquivoCifrado> FArmazem;
};
