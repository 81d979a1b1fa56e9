// Writes a few sound containers into a folder, as the starting corpus of the reader
// fuzz target: every version, a file list, empty, raw and multi-block files.
#include "foundation/archive/backup_file.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Creates any intermediate folder such as "Dados" or "sub", and returns the full path for a
// container's file list.
QString Gravar(const QString &pasta, const QString &nome, const QByteArray &dados)
{
    const QString caminho = pasta + u'/' + nome;
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(dados);
    return caminho;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s PASTA_CORPUS\n", argv[0]);
        return 2;
    }
    const QString corpus = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(corpus);
    QTemporaryDir origem;
    QByteArray texto;
    // Lines are added until the text reaches 20000 bytes, giving a compressible file for the
    // multi-block seed.
    for (int i = 0; texto.size() < 20000; ++i)
        texto += "linha " + QByteArray::number(i) + ";valor\n";
    // Seed 1 makes these 17000 bytes, and so the corpus, the same on every run.
    QByteArray aleatorio(17000, '\0');
    QRandomGenerator g(1);
    for (char &c : aleatorio)
        c = char(g.generate());
    const QString pequeno = Gravar(origem.path(), "Dados/rede.xml", "<rede><host>a</host></rede>");
    const QString vazio = Gravar(origem.path(), "vazio.txt", {});
    const QString grande = Gravar(origem.path(), "sub/Grande.txt", texto);
    const QString cru = Gravar(origem.path(), "sub/cru.bin", aleatorio);

    struct Semente
    {
        const char *nome;
        TBckVersion versao;
        bool lista;
        QStringList arquivos;
    };
    // Each seed gives the output name, the container version, whether SaveFileID stores the file
    // list, and the files to pack.
    const Semente sementes[] = {
        {"doc_v513.kvi", v5_13, false, {pequeno}},
        {"lista_v513.bck", v5_13, true, {pequeno, vazio}},
        {"v510.bck", v5_10, true, {pequeno}},
        {"v511.bck", v5_11, false, {vazio, pequeno}},
        {"v512.bck", v5_12, true, {pequeno}},
        {"grande.bck", v5_13, true, {grande}},
        {"cru.bck", v5_13, false, {cru}},
    };
    for (const Semente &s : sementes) {
        TBackupFile b;
        b.Version = s.versao;
        b.SaveFileID = s.lista;
        // The first failed write ends the tool with 1; seeds already written stay in the corpus
        // folder.
        if (!b.Backup(s.arquivos, corpus + u'/' + QString::fromLatin1(s.nome)))
            return 1;
    }
    return 0;
}
