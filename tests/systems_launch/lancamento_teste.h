#pragma once
// Launching the suite's systems for real: copies of the demo stand-in program installed
// in a throw-away root, an X server of the test's own, and the starts the stand-ins
// report.

#include "support/temp_root.h"
#include "systems/catalogo_sistemas.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

bool TemDisplay();

// Polls the condition every 20 ms until it holds or the limit passes.
bool Esperar(const std::function<bool()> &Condicao, int Milissegundos = 15000);

// An Xvfb server of its own (no window manager, as the test command's); DISPLAY points at
// it while the object lives, so the window search and the programs launched meet only
// this test's windows. Qt's own connection stays on the shared server.
class TelaPropria
{
public:
    TelaPropria();
    ~TelaPropria();
    bool Pronta() const { return FPronta; }

private:
    QProcess FServidor;
    QByteArray FDisplayAnterior;
    bool FPronta = false;
};

// The class and title of the first window row of the system's code and platform in the
// loaded catalogue, not installer rows: the window the stand-in must open.
struct JanelaCatalogo
{
    QString Classe;
    QString Titulo;
};
JanelaCatalogo JanelaPrincipal(int32_t Codigo, TPlataforma Plataforma);

// Installs the stand-in as Pasta/Programa under the software house's program folder,
// with the window it opens.
QString InstalarSubstituto(const QString &Pasta, const QString &Programa, const JanelaCatalogo &Janela);

// The processes of the stand-ins started since the fixture began (one line each).
class RegistroInicios
{
public:
    explicit RegistroInicios(const QString &Caminho);
    ~RegistroInicios(); // ends the stand-ins it lists
    QStringList Linhas() const;
    QList<qint64> Pids() const;

private:
    QString FCaminho;
};

class LancamentoTeste : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The catalogue module of the test: built-in catalogue, or the package in the data
    // folder when Arquivo is true.
    void CarregarCatalogo(bool Arquivo = false);

    TempRoot FRaiz;
    std::shared_ptr<TCatalogoSistemas> FCatalogo;
    std::unique_ptr<RegistroInicios> FInicios;
};

// The windows of the system's last look-up (every system object is a TSistema).
inline const TJanelas &JanelasDe(const ISistemaPtr &Sistema)
{
    return dynamic_cast<const TSistema &>(*Sistema).Janelas();
}

// What the main window does when a system is chosen: focus it when it runs, else start it.
void AbrirSistema(ISistema &Sistema);
