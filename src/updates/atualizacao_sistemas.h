#pragma once
// The system update manager: the published versions of the installed systems, and the
// download and installation of the chosen updates, the hub's own kept for when it closes.

#include "updates/atualizacao_sistema.h"
#include "updates/versoes_sistemas.h"

#include <atomic>
#include <functional>

// How the installation shows its phases. ComProgresso: the downloads run inside a progress
// window with Passos steps and a Cancel button that calls Cancelar; Avancar moves one step.
// Instalando: the installers run (they cannot be cancelled) while the user waits. Both
// works touch no window and no catalogue object, so the hub runs them on a worker thread.
// The defaults run the work at once, without a window.
struct TInterfaceInstalacao
{
    using TAvancar = std::function<void()>;
    std::function<void(int Passos, const std::function<void(const TAvancar &Avancar)> &Trabalho,
                       const std::function<void()> &Cancelar)>
        ComProgresso;
    std::function<void(int Instaladores, const std::function<void()> &Trabalho)> Instalando;
    // "Atualizar e Encerrar": closes the hub, whose own installer then starts.
    std::function<void()> AtualizarEncerrar;
};

class TAtualizacaoSistemas
{
public:
    struct TOrigens
    {
        QString EnderecoVersoes;       // the published versions (Versao130.xml); https, or http to loopback
        TEnderecoDownload EnderecoDownload;
        QString Pasta;                 // the manager's own working folder
        ISistemaLocalPtr KVTrivenor;   // the hub itself among the systems
        TSistemasPtr Contratados;      // the customer's contracted systems (may be nothing)
    };

    // Keeps the local systems of SistemasInstalados and reads the published versions.
    TAtualizacaoSistemas(const std::vector<ISistemaPtr> &SistemasInstalados, TOrigens Origens);

    // Reads the published versions again into VersoesSistemas. Raises on a transfer failure.
    void Atualizar();
    const TVersoesSistemas &VersoesSistemas() const { return FVersoesSistemas; }
    // Downloads and installs the updates of the chosen systems, then Atualizar.
    void Instalar(const std::vector<ISistemaPtr> &SistemasAtualizacao, const TInterfaceInstalacao &Interface = {});
    void Cancelar() { FCancelar = true; }
    bool Cancelado() const { return FCancelar; }
    const TAtualizacoesSistemas &AtualizacoesSistemas() const { return FAtualizacoesSistemas; }

private:
    void EsvaziarPasta() const;

    std::atomic<bool> FCancelar = false;
    std::vector<ISistemaLocalPtr> FSistemasInstalados;
    TOrigens FOrigens;
    TVersoesSistemas FVersoesSistemas;
    TAtualizacoesSistemas FAtualizacoesSistemas;
};

// The hub's own downloaded update, run when the hub closes (nothing when none).
IAtualizacaoSistemaPtr AtualizacaoKVTrivenor();
void DefinirAtualizacaoKVTrivenor(IAtualizacaoSistemaPtr Atualizacao);

// The published versions' address of this run: [Atualizacoes] Portal of kvtrivenor.ini (or
// else Site) and the fixed path.
QString EnderecoVersoesSistemas();

// The texts of the installation.
QString TextoInstalacaoIniciada(const QString &DescricaoSistema);
QString TextoConfirmarAtualizacaoPropria();
