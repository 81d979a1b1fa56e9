#pragma once
// Finding, installing and starting the two remote assistance tools. Both follow one
// procedure: the update list's entry of the tool says where the tool lives locally, where
// it is published and which version is current; a missing or outdated tool is offered for
// download (with the progress window), and the tool is started when its file exists.
//
// The tool always lands under the entry's local name, replaced at once and made executable
// only when complete; only then is it started and the entry recorded as downloaded, so a
// current tool is not offered again. Called on the user-interface thread; the download and
// the extraction run on the progress window's worker.

#include "foundation/files/arquivo_executavel.h"
#include "foundation/files/versao_executavel.h"
#include "network/web/arquivo_download.h"
#include "shell/ui/trabalho_progresso.h"

#include <atomic>
#include <functional>
#include <optional>

class QWidget;

// What the update list says about a tool.
struct TEntradaFerramenta
{
    QString Nome;    // the entry's name ("TeamViewer.exe")
    QString Arquivo; // the local file (DiretorioDadosAplicacao and the entry's file name)
    QString Link;
    QString Sha256;  // lower-case hex, or empty when none was published
    bool Executavel = false; // the entry carries a published version
    TVersaoExecutavel Versao;
    bool Desatualizado = false; // the list marks the local file as out of date
};

struct TOrigemFerramenta
{
    // Reloads the update list and gives the tool's entry, or nothing when it has none.
    std::function<std::optional<TEntradaFerramenta>()> Entrada;
    // Records the entry as downloaded in the local update list.
    std::function<void(const TEntradaFerramenta &)> RegistrarBaixado;
    // Where downloads and extractions are made (DiretorioTemporario).
    QString PastaTemporaria;
};

enum class TTipoFerramenta { KVTeamViewer, DORareze };

class TAssistenciaRemota
{
public:
    TAssistenciaRemota(TTipoFerramenta Tipo, TOrigemFerramenta Origem, QString Fornecedor);

    // The action after its question: steps 2 to 4 (entry, version check, download, start).
    void Executar(QWidget *Dono);

    // The tool object of the last run (empty before, or when the list had no entry).
    IArquivoExecutavelPtr Ferramenta() const { return FFerramenta; }
    std::shared_ptr<IArquivoDownload> Arquivo() const { return FArquivo; }

    // The name used in the question about an outdated tool.
    QString NomeFerramenta() const;

private:
    IArquivoExecutavelPtr CriarFerramenta(const QString &Caminho) const;
    void Baixar(QWidget *Dono, const TEntradaFerramenta &Entrada);
    // The download's work, on the progress window's worker thread; the installed file, or
    // empty.
    QString BaixarInstalar(TTrabalhoProgresso::TLado &Lado, const std::atomic<bool> &Cancelado,
                           const TEntradaFerramenta &Entrada);

    TTipoFerramenta FTipo;
    TOrigemFerramenta FOrigem;
    QString FFornecedor;
    IArquivoExecutavelPtr FFerramenta;
    std::shared_ptr<IArquivoDownload> FArquivo;
};

// Places the complete file Origem at Destino: copied beside Destino, given its execute
// permission, then renamed over it in one step. Raises EInOutError; Destino is untouched
// then.
void InstalarArquivoExecutavel(const QString &Origem, const QString &Destino);

// Extracts the package Pacote into the empty folder Pasta, entries under their stored
// folders, and gives the program it holds: the one file extracted when it is an ".exe";
// empty (and logged) for anything else, a failed extraction, or an entry whose path climbs
// out of Pasta. Progresso follows the extraction and answers whether to go on.
QString ProgramaDoPacote(const QString &Pacote, const QString &Pasta, const std::function<bool(int)> &Progresso);

extern const QString kMensagemFerramentaNaoLocalizada;
