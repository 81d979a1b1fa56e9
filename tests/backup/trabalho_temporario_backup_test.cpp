// The working files of copies and restores against the real Firebird server: who may read
// them, what a run that was killed left (removed by the next run, never what a live run
// uses), and full folders named as such instead of a damaged archive or a failed target.
#include "support/tmpfs_teste.h"
#include "support/usuario_descartavel.h"
#include "motor_backup_teste.h"

#include "backup/arquivos_execucao_backup.h"
#include "foundation/archive/backup_file.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// SHA-256 of the whole file, read at once. A file that cannot be opened gives an empty QByteArray,
// which never equals the digest of real content.
QByteArray Resumo(const QString &Caminho)
{
    QFile f(Caminho);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// Mode bits of the path from stat(2). The 07777 mask keeps the permission, setuid, setgid and
// sticky bits and drops the file-type bits, so "& 07" below isolates what other users may do.
mode_t Modo(const QString &Caminho)
{
    struct stat info{};
    ::stat(QFile::encodeName(Caminho).constData(), &info);
    return info.st_mode & 07777;
}

// Whether Conta can read Arquivo, asked as that account.
bool Le(const QString &Conta, const QString &Arquivo)
{
    // Runs "head -c1" as the given account through runuser, so the kernel's own checks decide. Any
    // outcome but a normal exit with code 0 within 10 s counts as "cannot read": failing to start,
    // timing out or crashing. Needs root, which the only caller's test requires.
    QProcess p;
    p.start(QStringLiteral("runuser"),
            {QStringLiteral("-u"), Conta, QStringLiteral("--"), QStringLiteral("head"), QStringLiteral("-c1"), Arquivo});
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Fills the folder's file system up to the last byte.
void Encher(const QString &Pasta)
{
    // Writes 4096-byte blocks until a write comes back short, which on a tmpfs means no space is
    // left. Unbuffered makes every write reach the file system at once, so the shortfall shows in
    // the return value and not later at close. If the file cannot be created, nothing is filled.
    QFile f(caminhos::Juntar(Pasta, QStringLiteral("enchimento")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray bloco(4096, 'x');
    while (f.write(bloco) == bloco.size()) {
    }
}

// A file of random bytes (the archive cannot make it smaller).
QString Aleatorio(const QString &Caminho, qint64 Tamanho)
{
    // The fixed seed 28 gives the same bytes on every run. Random bytes do not compress, so an
    // archive entry made from them stays about Tamanho bytes. The path is returned even if the
    // write failed.
    QByteArray bytes(Tamanho, Qt::Uninitialized);
    QRandomGenerator gerador(28);
    for (qint64 i = 0; i < Tamanho; ++i)
        bytes[i] = static_cast<char>(gerador.bounded(256));
    QFile f(Caminho);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return Caminho;
}

// Fixed head of the no-space message. The test checks that a message starts with this, then the
// full folder, then ": são necessários ".
const QString kSemEspaco = QStringLiteral("\"Prezado Cliente\"\r\rNão há espaço suficiente na pasta ");
// Fixed part of the message's ending. Each case appends its own closing sentence to it, or nothing
// when there was no previous archive.
const QString kLibere = QStringLiteral(" livres.\rLibere espaço nessa pasta e tente novamente.");

} // namespace

// Fixture helpers built on MotorBackupTeste: the paths the engine works in, and copy or restore
// runs that each begin with an empty message list.
class TrabalhoTemporario : public MotorBackupTeste<TInterfaceRespostas>
{
public:
    // Without the trailing separator, Temp() matches the folder as it is named in message text and
    // joins cleanly.
    QString Temp() const { return caminhos::ExcluirSeparadorFinal(DiretorioTemporario()->Caminho()); }
    QString Copias() const { return FAmbiente.Raiz().Sub(QStringLiteral("copias")); }
    QString Arquivo() const { return FBackup->ArquivoBCK()->Caminho(); }
    void Copiar()
    {
        // Cleared first so Caixas() and the message count reflect only this run.
        FInterface->Caixas.clear();
        FBackup->CopiarBanco(FBackup->Bancos);
    }
    void Restaurar()
    {
        FInterface->Caixas.clear();
        FBackup->RestaurarBanco(FBackup->Bancos);
    }
    QString Caixas() const { return FInterface->Caixas.join(u'\n'); }
    // What this process's runs left in the temporary folder and beside the archive.
    QStringList DestaExecucao() const
    {
        // One pattern per character that can follow the run mark in a name. For example,
        // "restauracao-<mark>-x", "envio_<mark>_copia" and "<archive>.<mark>.novo" are matched by
        // '-', '_' and '.' respectively. Hidden is included so dot files are not missed.
        QStringList marcas;
        for (const QChar fim : {u'-', u'_', u'.'})
            marcas << u'*' + MarcaExecucao() + fim + u'*';
        return QDir(Temp()).entryList(marcas, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden) +
               QDir(Copias()).entryList(marcas, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

TEST_F(TrabalhoTemporario, ExtractedFilesAreReadByTheServerAndByNoOtherUser)
{
    // runuser can switch accounts only as root, and both accounts must exist for the read checks
    // to mean anything.
    if (::geteuid() != 0 || !::getpwnam("firebird") || !::getpwnam("nobody"))
        GTEST_SKIP() << "needs root and the accounts firebird and nobody";
    Banco(QStringLiteral("privado.fdb"), 500);
    Copiar();
    ASSERT_TRUE(FMotor->UltimaConcluida()) << Caixas().toStdString();

    // Asked once everything is extracted and before anything changes.
    QStringList arquivos;
    // Called when the engine asks its question, which is while the extracted files still exist in
    // restauracao-* folders. Answering yes lets the restore go on.
    FInterface->Responder = [&](const QString &) {
        for (const QFileInfo &pasta : QDir(Temp()).entryInfoList({QStringLiteral("restauracao-*")}, QDir::Dirs)) {
            // The bits for other users must be zero on each folder and on each file inside it.
            EXPECT_EQ(Modo(pasta.filePath()) & 07, 0u) << pasta.filePath().toStdString();
            for (const QFileInfo &arquivo : QDir(pasta.filePath()).entryInfoList(QDir::Files)) {
                arquivos << arquivo.filePath();
                EXPECT_EQ(Modo(arquivo.filePath()) & 07, 0u) << arquivo.filePath().toStdString();
                EXPECT_FALSE(Le(QStringLiteral("nobody"), arquivo.filePath())) << arquivo.filePath().toStdString();
                EXPECT_TRUE(Le(QStringLiteral("firebird"), arquivo.filePath())) << arquivo.filePath().toStdString();
            }
        }
        return ui_hooks::RespostaSim;
    };
    Restaurar();

    EXPECT_TRUE(FMotor->UltimaConcluida()) << Caixas().toStdString();
    // The database's file (beside the archive's row counts, checked the same way).
    EXPECT_EQ(arquivos.filter(QStringLiteral(".fbk"), Qt::CaseInsensitive).size(), 1) << arquivos.join(u' ').toStdString();
    EXPECT_TRUE(DestaExecucao().isEmpty()) << DestaExecucao().join(u' ').toStdString();
}

TEST_F(TrabalhoTemporario, WhatGoneRunsLeftIsRemovedAndWhatLiveRunsUseStays)
{
    Banco(QStringLiteral("sobras.fdb"), 200);
    Copiar();
    ASSERT_TRUE(FMotor->UltimaConcluida()) << Caixas().toStdString();
    // The part of the run mark before the first '-'. For a mark "A-B" this gives "A", so the fake
    // names below look like this station's runs.
    const QString estacao = MarcaExecucao().section(u'-', 0, 0);
    // The process has finished by the time its pid is used, so names carrying that pid stand for a
    // run that is gone.
    QProcess terminado;
    terminado.start(QStringLiteral("true"));
    const QString morto = QString::number(terminado.processId());
    ASSERT_TRUE(terminado.waitForFinished(10000));
    // Sleeps long enough to stay alive through both cases, so its pid marks a live run. It is
    // killed at the end.
    QProcess vivo;
    vivo.start(QStringLiteral("sleep"), {QStringLiteral("120")});
    ASSERT_TRUE(vivo.waitForStarted());
    const QString ativo = QString::number(vivo.processId());

    const QString nomeArquivo = caminhos::NomeArquivo(Arquivo());
    // This station with the dead pid, in all three temporary name forms. Each whole folder must
    // disappear.
    const QStringList removidos{
        caminhos::Juntar(Temp(), QStringLiteral("restauracao-%1-%2-a1B2c3/sobras.fbk").arg(estacao, morto)),
        caminhos::Juntar(Temp(), QStringLiteral("copia-%1-%2-x9Y8z7/sobras.fbk").arg(estacao, morto)),
        caminhos::Juntar(Temp(), QStringLiteral("envio_%1-%2_copia/copia.bck").arg(estacao, morto)),
    };
    // Must survive: the same station with a live pid, and another station's folder, even though it
    // carries the dead pid.
    const QStringList mantidos{
        caminhos::Juntar(Temp(), QStringLiteral("restauracao-%1-%2-k3K3k3/sobras.fbk").arg(estacao, ativo)),
        caminhos::Juntar(Temp(), QStringLiteral("restauracao-outra_estacao-%1-k3K3k3/sobras.fbk").arg(morto)),
    };
    // Leftovers beside the archive, with and without a random suffix. Only a copy writes there, so
    // only a copy removes them.
    const QStringList novosRemovidos{
        caminhos::Juntar(Copias(), QStringLiteral("%1.%2-%3.novo").arg(nomeArquivo, estacao, morto)),
        caminhos::Juntar(Copias(), QStringLiteral("%1.%2-%3.novo.Ab12Cd").arg(nomeArquivo, estacao, morto)),
    };
    const QString novoMantido = caminhos::Juntar(Copias(), QStringLiteral("%1.%2-%3.novo").arg(nomeArquivo, estacao, ativo));
    // A gone run of another user of the office (the shared Temp): never ours to remove.
    TUsuarioDescartavel outro;
    const QString deOutro =
        caminhos::Juntar(Temp(), QStringLiteral("copia-%1-%2-u5U5u5/sobras.fbk").arg(estacao, morto));

    struct Caso
    {
        const char *nome;
        std::function<void()> executar;
        bool beiraArquivo; // the run writes beside the archive
    };
    const Caso casos[] = {
        {"copy", [&] { Copiar(); }, true},
        {"restore", [&] { Restaurar(); }, false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        for (const QString &c : removidos + mantidos + novosRemovidos + QStringList{novoMantido})
            FAmbiente.Raiz().WriteFile(QDir(FAmbiente.Raiz().Path()).relativeFilePath(c), "dados do escritorio");
        if (outro.Criado()) {
            FAmbiente.Raiz().WriteFile(QDir(FAmbiente.Raiz().Path()).relativeFilePath(deOutro), "dados do escritorio");
            // The folder is handed to the other user, so this process's cleanup sees it as someone
            // else's.
            ASSERT_TRUE(outro.Entregar(caminhos::Diretorio(deOutro)));
        }

        caso.executar();

        EXPECT_TRUE(FMotor->UltimaConcluida()) << Caixas().toStdString();
        for (const QString &c : removidos)
            EXPECT_FALSE(QFileInfo::exists(caminhos::Diretorio(c))) << c.toStdString();
        for (const QString &c : mantidos + QStringList{novoMantido})
            EXPECT_TRUE(QFileInfo::exists(c)) << c.toStdString();
        if (outro.Criado()) {
            EXPECT_TRUE(QFileInfo::exists(deOutro)) << "another user's folder was removed";
        }
        for (const QString &c : novosRemovidos)
            EXPECT_NE(QFileInfo::exists(c), caso.beiraArquivo) << c.toStdString();
        EXPECT_TRUE(DestaExecucao().isEmpty()) << DestaExecucao().join(u' ').toStdString();
    }
    vivo.kill();
    vivo.waitForFinished();
}

TEST_F(TrabalhoTemporario, FullFoldersAreNamedWithWhatIsNeededAndNothingElseIsBlamed)
{
    Banco(QStringLiteral("espaco.fdb"), 3000);
    const QString anterior = caminhos::Juntar(Copias(), QStringLiteral("copia.bck"));
    const QString semAnterior = caminhos::Juntar(Copias(), QStringLiteral("nova.bck"));
    // An archive whose entry (random bytes, 3 MB) the temporary folder must hold whole.
    const QString grande = caminhos::Juntar(FAmbiente.Raiz().Sub(QStringLiteral("grande")), QStringLiteral("espaco.fbk"));
    QDir().mkpath(caminhos::Diretorio(grande));
    Aleatorio(grande, 3 * 1024 * 1024);
    const QString arquivoGrande = FAmbiente.Raiz().Sub(QStringLiteral("grande.bck"));
    {
        TBackupFile escritor;
        escritor.SaveFileID = true;
        ASSERT_TRUE(escritor.Backup({grande}, arquivoGrande));
    }
    // Taken before any case runs, to show that a failed restore leaves its archive byte for byte.
    const QByteArray resumoGrande = Resumo(arquivoGrande);

    struct Caso
    {
        const char *nome;
        QString pastaCheia;  // the tmpfs over this folder
        QString tamanho;     // its size
        QString arquivo;     // the archive of the run
        QString encherEm;    // filled when this message shows (empty: too small from the start)
        // True runs a copy, false a restore.
        bool copia;
        QString fim;         // how the text ends
    };
    // The 512k and 2m cases fail from the start. The 8m cases fail only once Encher runs at the
    // named progress message.
    const Caso casos[] = {
        {"copy, temporary folder full", Temp(), QStringLiteral("size=512k"), anterior, {}, true,
         kLibere + QStringLiteral("\rO arquivo anterior foi mantido.")},
        {"copy, archive's folder filled while writing", Copias(), QStringLiteral("size=8m"), anterior,
         QStringLiteral("Gerando arquivo de Cópia..."), true, kLibere + QStringLiteral("\rO arquivo anterior foi mantido.")},
        {"copy, no previous archive", Copias(), QStringLiteral("size=8m"), semAnterior,
         QStringLiteral("Gerando arquivo de Cópia..."), true, kLibere},
        {"restore, temporary folder too small", Temp(), QStringLiteral("size=2m"), arquivoGrande, {}, false,
         kLibere + QStringLiteral("\rNenhum banco de dados foi alterado.")},
        {"restore, temporary folder filled while extracting", Temp(), QStringLiteral("size=8m"), arquivoGrande,
         QStringLiteral("Gerando arquivo de Restauração..."), false,
         kLibere + QStringLiteral("\rNenhum banco de dados foi alterado.")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The previous archive is written before the folder is mounted over: kept aside.
        const QByteArray conteudoAnterior = "arquivo anterior";
        // Mounted before the previous archive is written below. When pastaCheia is Copias, that
        // archive therefore sits on the tmpfs and uses part of its size.
        TTmpfsTeste tmpfs(caso.pastaCheia, caso.tamanho);
        // GTEST_SKIP returns from the whole test, so the remaining cases are skipped too.
        if (!tmpfs.Montado())
            GTEST_SKIP() << "tmpfs cannot be mounted here";
        // Removes the previous archive an earlier case wrote, so the "no previous archive" case
        // really has none.
        QFile::remove(anterior);
        FBackup->SetArquivoBCK(std::make_shared<TArquivoBCK>(caso.arquivo));
        if (caso.arquivo == anterior)
            FAmbiente.Raiz().WriteFile(QStringLiteral("copias/copia.bck"), conteudoAnterior);
        // Fills the folder exactly when the named message appears. It always returns false, so the
        // run is never cancelled and fails only for lack of space.
        FInterface->CancelarQuando = [&](const QString &m) {
            if (!caso.encherEm.isEmpty() && m == caso.encherEm)
                Encher(caso.pastaCheia);
            return false;
        };

        caso.copia ? Copiar() : Restaurar();

        EXPECT_FALSE(FMotor->UltimaConcluida());
        // One message only: the no-space message, with no second box about some other failure.
        ASSERT_EQ(FInterface->Caixas.size(), 1) << Caixas().toStdString();
        const QString caixa = FInterface->Caixas[0];
        EXPECT_TRUE(caixa.startsWith(kSemEspaco + caso.pastaCheia + QStringLiteral(": são necessários ")))
            << caixa.toStdString();
        EXPECT_TRUE(caixa.endsWith(caso.fim)) << caixa.toStdString();
        // Running out of space must not be reported as a damaged archive.
        EXPECT_FALSE(caixa.contains(QStringLiteral("danificado"))) << caixa.toStdString();
        // The previous archive keeps the exact bytes written before the run.
        if (caso.arquivo == anterior) {
            EXPECT_EQ(Resumo(anterior), QCryptographicHash::hash(conteudoAnterior, QCryptographicHash::Sha256));
        }
        // With no previous archive, the failed copy leaves no partial file.
        if (caso.arquivo == semAnterior) {
            EXPECT_FALSE(QFileInfo::exists(semAnterior));
        }
        if (caso.arquivo == arquivoGrande) {
            EXPECT_EQ(Resumo(arquivoGrande), resumoGrande);
        }
        EXPECT_TRUE(DestaExecucao().isEmpty()) << DestaExecucao().join(u' ').toStdString();
        // Reset so the hook, which captures the loop's caso by reference, cannot run after this
        // iteration.
        FInterface->CancelarQuando = nullptr;
    }
}
