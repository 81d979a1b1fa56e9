#pragma once
// Top-level windows of other programs: found by class and title, brought to the front.

#include <QDate>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class IJanela
{
public:
    virtual ~IJanela() = default;
    virtual QString Classe() const = 0;
    virtual QString Titulo() const = 0;
    virtual void SetTitulo(const QString &Titulo) = 0;
    // The last handle found (0 while none was).
    virtual uint32_t Handle() const = 0;

    // Looks for a top-level window with exactly this class and title; when found, Handle
    // takes its handle. The title may be a template whose placeholders the second and
    // third forms replace ("{CodigoCliente}", "{RazaoSocialCliente}", "{ServidorRemoto}";
    // "{DescricaoVersao}", "{DataVersao}" as dd/mm/yyyy).
    virtual bool Procurar() = 0;
    virtual bool Procurar(int CodigoCliente, const QString &RazaoSocialCliente, const QString &ServidorRemoto) = 0;
    virtual bool Procurar(const QString &DescricaoVersao, const QDate &DataVersao) = 0;

    // The matching Procurar, then brings the window of Handle (found now or known before) to
    // the front, waiting for the window manager to have done it. False when no handle is known.
    virtual bool Focar() = 0;
    virtual bool Focar(int CodigoCliente, const QString &RazaoSocialCliente, const QString &ServidorRemoto) = 0;
    virtual bool Focar(const QString &DescricaoVersao, const QDate &DataVersao) = 0;
};
using IJanelaPtr = std::shared_ptr<IJanela>;
using TJanelas = std::vector<IJanelaPtr>;

class TJanela : public IJanela
{
public:
    TJanela(const QString &Classe, const QString &Titulo, uint32_t Handle = 0);

    QString Classe() const override { return FClasse; }
    QString Titulo() const override { return FTitulo; }
    void SetTitulo(const QString &Titulo) override { FTitulo = Titulo; }
    uint32_t Handle() const override { return FHandle; }

    bool Procurar() override;
    bool Procurar(int CodigoCliente, const QString &RazaoSocialCliente, const QString &ServidorRemoto) override;
    bool Procurar(const QString &DescricaoVersao, const QDate &DataVersao) override;
    bool Focar() override;
    bool Focar(int CodigoCliente, const QString &RazaoSocialCliente, const QString &ServidorRemoto) override;
    bool Focar(const QString &DescricaoVersao, const QDate &DataVersao) override;

    // Restores, raises and activates a window; whether it is in front afterwards.
    static bool ForceForeground(uint32_t AppHandle);

    // The title searched for by the placeholder forms.
    static QString TituloCliente(const QString &Modelo, int CodigoCliente, const QString &RazaoSocialCliente,
                                 const QString &ServidorRemoto);
    static QString TituloVersao(const QString &Modelo, const QString &DescricaoVersao, const QDate &DataVersao);

private:
    bool ProcurarTitulo(const QString &titulo);
    bool FocarHandle();

    QString FClasse;
    QString FTitulo;
    uint32_t FHandle;
};
