#pragma once
// Builds the published packages the tests read: a container holding a document and its
// pictures, written where the hub looks for it.

#include "foundation/documents/arquivo_bck.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/paths.h"
#include "support/arquivos_teste.h"
#include "support/temp_root.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pacote_teste {

// A small picture of one colour in the given format ("PNG", "BMP", "JPG").
inline QByteArray Imagem(const char *Formato = "PNG", QColor Cor = Qt::red, QSize Tamanho = {8, 6})
{
    QImage imagem(Tamanho, QImage::Format_RGB32);
    imagem.fill(Cor);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, Formato);
    return bytes;
}

// Writes a container at Caminho holding the files (name -> content) at its top level.
inline void Criar(const QString &Caminho, const QMap<QString, QByteArray> &Arquivos)
{
    QTemporaryDir origem;
    QStringList lista;
    for (auto it = Arquivos.cbegin(); it != Arquivos.cend(); ++it) {
        const QString arquivo = caminhos::Juntar(origem.path(), it.key());
        EscreverArquivo(arquivo, it.value());
        lista << arquivo;
    }
    QFile::remove(Caminho);
    TArquivoBCK pacote(Caminho);
    ASSERT_TRUE(pacote.Copiar(lista));
}

inline QString NaPastaDados(const QString &Nome) { return caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), Nome); }

// Gives a file a new time, as a later download would, so a cached read sees the change.
inline void Envelhecer(const QString &Caminho, int Segundos)
{
    QFile f(Caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QFileInfo(Caminho).lastModified().addSecs(Segundos), QFileDevice::FileModificationTime));
}

// A test folder with the application folders and a log that writes.
class Ambiente : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ConfigurarPastasAplicacao();
        FLog = NaPastaDados(QStringLiteral("KVTrivenor.log"));
        EscreverArquivo(FLog, "");
        CriarArquivoLog();
    }
    void TearDown() override { LiberarArquivoLog(); }
    // The log's lines that contain the text.
    QStringList Linhas(const QString &Texto) const
    {
        QStringList r;
        for (const QString &l : LerLog(FLog).split(u'\n'))
            if (l.contains(Texto))
                r << l;
        return r;
    }

    TempRoot FRaiz;
    QString FLog;
};

} // namespace pacote_teste
