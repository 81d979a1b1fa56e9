#pragma once
// Writing the files a test sets up, and reading back the log it checks.

#include "foundation/paths.h"
#include "foundation/text/cp1252.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// Creates the missing folders and writes the file whole.
inline void EscreverArquivo(const QString &Caminho, const QByteArray &Conteudo)
{
    QDir().mkpath(caminhos::Diretorio(Caminho));
    QFile f(Caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << Caminho.toStdString();
    f.write(Conteudo);
}

// The log's text (it is written in Windows-1252); empty when it cannot be read.
inline QString LerLog(const QString &Caminho)
{
    QFile f(Caminho);
    return f.open(QIODevice::ReadOnly) ? cp1252::Decodificar(f.readAll()) : QString();
}
