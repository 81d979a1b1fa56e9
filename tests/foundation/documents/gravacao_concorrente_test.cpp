// Two hubs of one office load and save the same document (the users file) at the same time.
#include "foundation/documents/arquivo_xml.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"
#include "support/temp_root.h"

#include <QDomDocument>
#include <QFile>
#include <exception>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kUsuarios = 200;
constexpr int kVoltas = 40;

// Writer w's version v: every user carries both, so a mixed file shows at once.
void Preencher(QDomDocument &doc, int escritor, int versao)
{
    doc = QDomDocument();
    QDomElement raiz = doc.createElement(QStringLiteral("usuarios"));
    doc.appendChild(raiz);
    for (int i = 0; i < kUsuarios; ++i) {
        QDomElement u = doc.createElement(QStringLiteral("usuario"));
        u.setAttribute(QStringLiteral("nome"), QStringLiteral("U%1").arg(i));
        u.setAttribute(QStringLiteral("versao"), QStringLiteral("%1-%2").arg(escritor).arg(versao));
        raiz.appendChild(u);
    }
}

// The version every user of the document carries; empty when they differ or some are missing.
QString VersaoInteira(const QDomDocument &doc)
{
    const QDomNodeList usuarios = doc.documentElement().elementsByTagName(QStringLiteral("usuario"));
    if (usuarios.size() != kUsuarios)
        return {};
    const QString versao = usuarios.at(0).toElement().attribute(QStringLiteral("versao"));
    for (int i = 1; i < usuarios.size(); ++i)
        if (usuarios.at(i).toElement().attribute(QStringLiteral("versao")) != versao)
            return {};
    return versao;
}

// One writer: loads (each load must be a whole version), then saves its own next version.
int Escrever(const QString &caminho, int escritor)
{
    for (int v = 0; v < kVoltas; ++v) {
        try {
            TArquivoXML arquivo(caminho);
            arquivo.Carregar();
            if (VersaoInteira(arquivo.Documento()).isEmpty())
                return 2;
            Preencher(arquivo.Documento(), escritor, v);
            arquivo.Salvar();
        } catch (const std::exception &) {
            return 3;
        }
    }
    return 0;
}

TEST(GravacaoConcorrente, TwoProcessesSavingInALoopLeaveOneWholeVersion)
{
    TempRoot raiz;
    ConfigurarPastasAplicacao();
    const QString caminho = caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), QStringLiteral("usuarios.kvi"));
    {
        TArquivoXML inicial(caminho);
        Preencher(inicial.Documento(), 0, 0);
        inicial.Salvar();
    }

    pid_t filhos[2];
    for (int e = 0; e < 2; ++e) {
        filhos[e] = fork();
        ASSERT_GE(filhos[e], 0);
        if (filhos[e] == 0)
            _exit(Escrever(caminho, e + 1));
    }
    for (int e = 0; e < 2; ++e) {
        int estado = 0;
        ASSERT_EQ(waitpid(filhos[e], &estado, 0), filhos[e]);
        ASSERT_TRUE(WIFEXITED(estado));
        // 2: a load saw a mixed or cut document; 3: a load or a save failed.
        EXPECT_EQ(WEXITSTATUS(estado), 0) << "escritor " << e + 1;
    }

    TArquivoXML final(caminho);
    ASSERT_NO_THROW(final.Carregar());
    const QString versao = VersaoInteira(final.Documento());
    EXPECT_TRUE(versao == QStringLiteral("1-%1").arg(kVoltas - 1) || versao == QStringLiteral("2-%1").arg(kVoltas - 1))
        << versao.toStdString();
}

} // namespace
