/*
 * Tests TArquivoLog against KVTrivenor.log in the application data folder under a temporary root.
 * Logging is on only if the file exists when the log is built. Each write reloads the file, keeps
 * the last 3000 old lines and appends one Windows-1252 line of level, date and message ending in
 * CR LF. A write or read failure is shown once through the message box seam and turns logging off.
 * TearDown calls LiberarArquivoLog so the next test's accessor starts silent.
 */
#include "foundation/errors.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/paths.h"
#include "foundation/text/cp1252.h"
#include "foundation/ui_hooks.h"
#include "support/temp_root.h"
#include "support/usuario_comum.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class ArquivoLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ConfigurarPastasAplicacao();
        FCaminho = caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), QStringLiteral("KVTrivenor.log"));
    }
    void TearDown() override { LiberarArquivoLog(); }

    // Truncates, so each call replaces the whole content. Called with an empty array, it only
    // makes the file exist, which is what turns logging on.
    void Criar(const QByteArray &conteudo) const
    {
        QFile f(FCaminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
    }
    QByteArray Bytes() const
    {
        QFile f(FCaminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Splits on LF only, so each line keeps its CR, and drops the empty piece after the last LF.
    // For example, "a\r\nb\r\n" gives "a\r" and "b\r".
    QList<QByteArray> LinhasArquivo() const
    {
        QList<QByteArray> linhas = Bytes().split('\n');
        if (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        return linhas;
    }

    // A member, so it is built before SetUp and the folders SetUp configures lie under this root.
    TempRoot FRaiz;
    QString FCaminho;
};

TEST_F(ArquivoLogTest, WithoutTheFileNothingIsEverWrittenOrCreated)
{
    TArquivoLog log;
    EXPECT_FALSE(log.GravarMensagem());
    log.Informacao(QStringLiteral("a"));
    log.Erro(QStringLiteral("b"));
    EXPECT_FALSE(QFile::exists(FCaminho));

    // Creating the file later does not switch logging on.
    Criar(QByteArray());
    log.Alerta(QStringLiteral("c"));
    EXPECT_TRUE(Bytes().isEmpty());
}

TEST_F(ArquivoLogTest, LineIsLevelDateAndMessageInWindows1252WithCrLf)
{
    Criar(QByteArray());
    TArquivoLog log;
    ASSERT_TRUE(log.GravarMensagem());
    const QDateTime antes = QDateTime::currentDateTime();
    log.Informacao(QStringLiteral("Conexão -> ok"));
    const QDateTime depois = QDateTime::currentDateTime();

    const QByteArray bytes = Bytes();
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count('\n'), 1);
    // "INFORMAçãO;" in Windows-1252: ç and ã stay lower case, one byte each.
    ASSERT_TRUE(bytes.startsWith(QByteArray("INFORMA\xE7\xE3O;")));
    EXPECT_TRUE(bytes.endsWith(QByteArray(";Conex\xE3o -> ok\r\n")));

    const QString linha = cp1252::Decodificar(bytes);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^INFORMAçãO;(\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d);")).match(linha);
    ASSERT_TRUE(m.hasMatch()) << linha.toStdString();
    const QDateTime quando = QDateTime::fromString(m.captured(1), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // The stamp has whole seconds and must fall between one second before `antes` and `depois`.
    EXPECT_GE(quando.toSecsSinceEpoch(), antes.toSecsSinceEpoch() - 1);
    EXPECT_LE(quando.toSecsSinceEpoch(), depois.toSecsSinceEpoch());
}

TEST_F(ArquivoLogTest, LevelWordsAreUpperCasedAsciiOnly)
{
    Criar(QByteArray());
    TArquivoLog log;
    log.Erro(QStringLiteral("e"));
    log.Alerta(QStringLiteral("a"));
    log.Informacao(QStringLiteral("i"));
    const QList<QByteArray> linhas = LinhasArquivo();
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_TRUE(linhas[0].startsWith("ERRO;"));
    EXPECT_TRUE(linhas[1].startsWith("ALERTA;"));
    EXPECT_TRUE(linhas[2].startsWith("INFORMA\xE7\xE3O;"));
}

TEST_F(ArquivoLogTest, KeepsTheLast3000OldLinesAndTheNewOne)
{
    // 3100 old lines with one new line gives 3001: the first 100 old lines are dropped, so the
    // file starts at "linha 101" and index 2999 holds "linha 3100".
    QByteArray conteudo;
    for (int i = 1; i <= 3100; ++i)
        conteudo += "linha " + QByteArray::number(i) + "\r\n";
    Criar(conteudo);
    TArquivoLog log;
    log.Alerta(QStringLiteral("nova"));

    const QList<QByteArray> linhas = LinhasArquivo();
    ASSERT_EQ(linhas.size(), 3001);
    EXPECT_EQ(linhas.first(), QByteArray("linha 101\r"));
    EXPECT_EQ(linhas[2999], QByteArray("linha 3100\r"));
    EXPECT_TRUE(linhas.last().startsWith("ALERTA;"));
    EXPECT_TRUE(linhas.last().endsWith(";nova\r"));
}

TEST_F(ArquivoLogTest, ReloadsLinesOthersWroteBeforeAppending)
{
    Criar("antes\r\n");
    TArquivoLog log;
    // Rewritten after the log was built. The write reads this content and puts its LF-only lines
    // back with CR LF, so "antes" is gone.
    Criar("editado\nsem cr\n");
    log.Erro(QStringLiteral("x"));
    const QList<QByteArray> linhas = LinhasArquivo();
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0], QByteArray("editado\r"));
    EXPECT_EQ(linhas[1], QByteArray("sem cr\r"));
}

TEST_F(ArquivoLogTest, DeletedFileIsRecreatedWithTheLinesInMemory)
{
    Criar("velha\r\n");
    TArquivoLog log;
    log.Informacao(QStringLiteral("um"));
    // The next write recreates the file from the lines the log holds ("velha" and "um") and leaves
    // logging on.
    ASSERT_TRUE(QFile::remove(FCaminho));
    log.Erro(QStringLiteral("dois"));

    const QList<QByteArray> linhas = LinhasArquivo();
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0], QByteArray("velha\r"));
    EXPECT_TRUE(linhas[1].endsWith(";um\r"));
    EXPECT_TRUE(linhas[2].startsWith("ERRO;"));
    EXPECT_TRUE(log.GravarMensagem());
}

TEST_F(ArquivoLogTest, MultiLineMessageSpansSeveralCrLfLines)
{
    Criar(QByteArray());
    TArquivoLog log;
    // Both the bare LF and the CR LF inside the message become CR LF. With the line end that makes
    // three, and the continuation lines carry no level or date.
    log.Erro(QStringLiteral("Falha -> primeira\nsegunda\r\nterceira"));
    const QByteArray bytes = Bytes();
    EXPECT_EQ(bytes.count('\n'), 3);
    EXPECT_EQ(bytes.count("\r\n"), 3);
    EXPECT_TRUE(bytes.endsWith(";Falha -> primeira\r\nsegunda\r\nterceira\r\n"));
}

// A log that cannot be written is reported once, naming the file, and turns off: the work
// that logs goes on.
TEST_F(ArquivoLogTest, WriteFailureIsReportedOnceAndLoggingTurnsOff)
{
    QStringList avisos;
    ui_hooks::DefinirCaixaMensagem([&](const QString &texto, const QString &, ui_hooks::Icone, ui_hooks::Botoes) {
        avisos << texto;
        return int(ui_hooks::RespostaOk);
    });
    Criar(QByteArray());
    TArquivoLog log;
    // A folder in place of the file: it "exists" for nobody and cannot be written.
    ASSERT_TRUE(QFile::remove(FCaminho));
    ASSERT_TRUE(QDir().mkdir(FCaminho));
    EXPECT_NO_THROW(log.Informacao(QStringLiteral("x")));
    EXPECT_NO_THROW(log.Erro(QStringLiteral("y")));
    EXPECT_FALSE(log.GravarMensagem());
    // Two failed writes give one box, and its text contains the path.
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].contains(FCaminho)) << avisos[0].toStdString();
    ui_hooks::DefinirCaixaMensagem({});
}

// The same for a log that cannot be read at start-up (run as an ordinary user: the
// superuser reads any file).
TEST_F(ArquivoLogTest, UnreadableLogIsReportedOnceAndStaysOff)
{
    Criar("linha\r\n");
    // Leaves only owner write, so no read permission remains for anyone.
    ASSERT_TRUE(QFile::setPermissions(FCaminho, QFileDevice::WriteOwner));
    AbrirParaUsuarioComum(FRaiz.Path());
    const QString caminho = FCaminho;
    // The result is 0 when exactly one box named the file and logging is off. It is 2 if anything
    // threw, 3 if logging stayed on, and 4 otherwise: a box without the path adds 100, so any such
    // box makes `avisos` differ from 1.
    const int codigo = RodarComoUsuarioComum([caminho] {
        int avisos = 0;
        ui_hooks::DefinirCaixaMensagem([&](const QString &texto, const QString &, ui_hooks::Icone, ui_hooks::Botoes) {
            avisos += texto.contains(caminho) ? 1 : 100;
            return int(ui_hooks::RespostaOk);
        });
        int resultado = 0;
        try {
            TArquivoLog log(caminho);
            log.Informacao(QStringLiteral("x"));
            resultado = log.GravarMensagem() ? 3 : (avisos == 1 ? 0 : 4);
        } catch (...) {
            resultado = 2;
        }
        ui_hooks::DefinirCaixaMensagem({});
        return resultado;
    });
    EXPECT_EQ(codigo, 0);
}

TEST_F(ArquivoLogTest, AccessorIsSilentUntilStartUpCreatesTheLog)
{
    Criar(QByteArray());
    // Before CriarArquivoLog the accessor gives a log that writes nothing, even though the file
    // exists.
    EXPECT_FALSE(ArquivoLog()->GravarMensagem());
    ArquivoLog()->Informacao(QStringLiteral("antes"));
    EXPECT_TRUE(Bytes().isEmpty());

    // From here on the accessor returns this same log.
    const IArquivoLogPtr log = CriarArquivoLog();
    EXPECT_EQ(ArquivoLog(), log);
    ArquivoLog()->Informacao(QStringLiteral("depois"));
    EXPECT_TRUE(Bytes().endsWith(";depois\r\n"));
}

} // namespace
