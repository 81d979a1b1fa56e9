// The demo packages: a message valid today and a base theme plus two themes with pictures,
// read by the hub's own readers.
#include "themes/mensagens.h"
#include "themes/temas.h"

#include "pacote_teste.h"

#include <QProcess>

namespace {
using Demonstracao = pacote_teste::Ambiente;
}

// Runs the repository's demo build script with the data folder and the CLI, then reads the
// packages it wrote. It needs a message valid right now whose picture loads and whose text is not
// empty.
TEST_F(Demonstracao, PacotesComMensagemDeHojeETemasComFiguras)
{
    QProcess script;
    script.setWorkingDirectory(QDir::cleanPath(KV_FIXTURES_DIR "/../.."));
    script.start("bash", {"scripts/build-demo-themes.sh", DiretorioDadosAplicacao()->Caminho(), KV_CLI_PATH});
    ASSERT_TRUE(script.waitForFinished(120000));
    ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();

    TMensagens mensagens;
    mensagens.Carregar();
    const IMensagemPtr hoje = mensagens.PorDataHora(DataHoraMensagem(QDate::currentDate(), QTime::currentTime()));
    ASSERT_TRUE(hoje);
    EXPECT_FALSE(hoje->Imagem()->Picture().isNull());
    EXPECT_FALSE(hoje->Texto().empty());

    TTemas temas;
    temas.Carregar();
    // At least three themes, theme 0 among them, and every theme must have a commemorative date
    // whose picture loads.
    ASSERT_GE(temas.Quantidade(), 3);
    ASSERT_TRUE(temas.Tema(0));
    for (const ITemaPtr &tema : temas) {
        bool comFigura = false;
        for (const IDataComemorativaPtr &d : *tema->DatasComemorativas())
            comFigura = comFigura || !d->Imagem()->Picture().isNull();
        EXPECT_TRUE(comFigura) << tema->Nome().toStdString();
    }
}
