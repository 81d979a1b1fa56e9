#pragma once
// An address to open for the user: in the default browser, in a Chromium-family browser
// with given window bounds, or (on Windows only) through the Internet Explorer automation.

#include <QString>
#include <QStringList>
#include <memory>

class IURL
{
public:
    virtual ~IURL() = default;
    virtual QString Endereco() const = 0;
    virtual bool AbrirNoNavegadorPadrao() const = 0;
    virtual bool AbrirNoEdge(int Largura, int Altura, int Esquerda, int Topo) const = 0;
    virtual bool AbrirNoInternetExplorer() const = 0;
};
using IURLPtr = std::shared_ptr<IURL>;

class TURL : public IURL
{
public:
    explicit TURL(QString Endereco) : FEndereco(std::move(Endereco)) {}

    QString Endereco() const override { return FEndereco; }

    // "www." (or ww1/ww2/ww3) gets "http://" in front, a path gets "file://", and the
    // characters an address may not hold are percent-encoded.
    static QString Normalizar(const QString &Endereco);
    // Whether the address may be opened: http, https, or a local file.
    static bool EnderecoPermitido(const QString &Normalizado);

    // The desktop's default handler; false when refused (scheme) or no handler ran.
    bool AbrirNoNavegadorPadrao() const override;
    // The first of msedge, microsoft-edge, chromium, google-chrome found on PATH, with the
    // window bounds; without one, the default browser.
    bool AbrirNoEdge(int Largura, int Altura, int Esquerda, int Topo) const override;
    // The arguments the browser gets: the address and the bounds "E+T-LxA" (the size only
    // when Largura + Altura is 0 or more).
    static QStringList ArgumentosEdge(const QString &Endereco, int Largura, int Altura, int Esquerda, int Topo);
    // Internet Explorer exists on Windows only: here the default browser opens the
    // address and the answer is false (no automation object).
    bool AbrirNoInternetExplorer() const override;

private:
    QString FEndereco;
};

// The browser emulation mode of the embedded browser. Only Windows keeps it (in its
// registry); elsewhere setting it does nothing and reports false.
enum TInternetExplorerModo {
    mdNenhum, mdIE11, mdIE10, mdIE9, mdIE8, mdIE7, mdForceIE11, mdForceIE10, mdForceIE9, mdForceIE8
};

class TInternetExplorer
{
public:
    TInternetExplorerModo Modo() const { return FModo; }
    bool SetModo(TInternetExplorerModo Modo);
    // The emulation number Windows stores for the mode (0 for mdNenhum).
    static int NumeroEmulacao(TInternetExplorerModo Modo);

private:
    TInternetExplorerModo FModo = mdNenhum;
};
