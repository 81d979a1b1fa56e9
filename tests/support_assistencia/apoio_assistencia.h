#pragma once
// Shared pieces of the support tests: a program that records how it was started, and a
// wait for its report with a deadline.

#include <QDeadlineTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QThread>
#include <cstdlib>

// The recording program (tests/helpers/kv_opener.cpp): writes "cwd=..." and one "arg=..."
// a line into the file named by KV_OPENER_REPORT.
inline QString ProgramaRegistro() { return QStringLiteral(KV_TEST_HELPERS_DIR "/kv_opener"); }

inline QByteArray BytesProgramaRegistro()
{
    QFile f(ProgramaRegistro());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Points the recording program (and the desktop opener) at Relatorio.
inline void RegistrarEm(const QString &Relatorio)
{
    setenv("KV_OPENER_REPORT", QFile::encodeName(Relatorio).constData(), 1);
    setenv("KVTRIVENOR_OPENER", QFile::encodeName(ProgramaRegistro()).constData(), 1);
}

inline void ParaDeRegistrar()
{
    unsetenv("KV_OPENER_REPORT");
    unsetenv("KVTRIVENOR_OPENER");
}

// The "arg=" lines of the report once it exists (a started program may take a while on a
// busy machine); empty when it did not appear within Espera milliseconds.
inline QStringList ArgumentosRegistrados(const QString &Relatorio, int Espera = 10000)
{
    QDeadlineTimer prazo(Espera);
    while (!QFile::exists(Relatorio) && !prazo.hasExpired())
        QThread::msleep(20);
    QFile f(Relatorio);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList argumentos;
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith("arg="))
            argumentos << QString::fromUtf8(linha.mid(4));
    return argumentos;
}
