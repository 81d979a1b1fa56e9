/*
 * Implements the base system. It copies a catalogue row, takes four pictures from the
 * environment's image lists by the row's image index, and finds the system's windows from the
 * catalogue's window rows. Executando and Focar both rebuild the window list first, so each answer
 * reflects the windows open at that moment. Atualizar merges another system's values into this
 * object, so a rebuild of the lists keeps the existing instances.
 */
#include "systems/sistema.h"


namespace {

QImage ImagemDaLista(const TListaImagensPtr &Lista, int Indice)
{
    // A missing list gives a null image, and so does an index outside the list, so an absent list
    // simply leaves the picture empty.
    return Lista ? Lista->Imagem(Indice) : QImage();
}

} // namespace

// An empty description falls back to the label. FAmbiente is dereferenced without a check here and
// in later methods, which is why it comes through OuVazio.
TSistema::TSistema(const TDadosSistema &Dados, TAmbienteCatalogoConstPtr Ambiente)
    : FCodigo(Dados.CodigoSistema), FPlataforma(Dados.Plataforma), FRotulo(Dados.Rotulo),
      FDescricao(Dados.Descricao.isEmpty() ? Dados.Rotulo : Dados.Descricao), FIndiceImagem(Dados.IndiceImagem),
      FPasta(Dados.Pasta), FAmbiente(OuVazio(std::move(Ambiente)))
{
    // A negative index, the default of -1, means the system has no picture: all four stay null.
    if (FIndiceImagem < 0)
        return;
    const TListasImagensSistemas &listas = FAmbiente->Imagens;
    // A cloud system reads the cloud lists and every other platform reads the plain ones; index 3
    // on a cloud system, for example, reads position 3 of NuvemDesligada, NuvemLigada and both
    // large cloud lists.
    const bool nuvem = FPlataforma == ptNuvem;
    FImagemOff = ImagemDaLista(nuvem ? listas.NuvemDesligada : listas.PequenaDesligada, FIndiceImagem);
    FImagemOn = ImagemDaLista(nuvem ? listas.NuvemLigada : listas.PequenaLigada, FIndiceImagem);
    FImagemOffGrande = ImagemDaLista(nuvem ? listas.GrandeNuvemDesligada : listas.GrandeDesligada, FIndiceImagem);
    FImagemOnGrande = ImagemDaLista(nuvem ? listas.GrandeNuvemLigada : listas.GrandeLigada, FIndiceImagem);
}

QString TSistema::Chave() const
{
    // The code and the platform number are joined by a semicolon: code 12 on platform value 2
    // gives "12;2", so one code on two platforms yields two keys.
    return QString::number(FCodigo) + u';' + QString::number(static_cast<int>(FPlataforma));
}

void TSistema::Atualizar(const IObjetoListavelPtr &Outro)
{
    // An object of another kind, or this object itself, is ignored. Only the small pictures are
    // copied; the large pictures, code, platform and folder stay as they were.
    const auto outro = std::dynamic_pointer_cast<ISistema>(Outro);
    if (!outro || outro.get() == this)
        return;
    FRotulo = outro->Rotulo();
    FDescricao = outro->Descricao();
    FIndiceImagem = outro->IndiceImagem();
    FImagemOff = outro->ImagemOff();
    FImagemOn = outro->ImagemOn();
    FInclusaoAutomatica = outro->InclusaoAutomatica();
}

// Indice is used only to look the pictures up, and FIndiceImagem is left unchanged. The small
// non-cloud lists are used for every platform.
void TSistema::SetIndiceImagem(int32_t Indice)
{
    const TListasImagensSistemas &listas = FAmbiente->Imagens;
    FImagemOff = ImagemDaLista(listas.PequenaDesligada, Indice);
    FImagemOn = ImagemDaLista(listas.PequenaLigada, Indice);
}

IJanelaPtr TSistema::ProcurarJanela(const TDadosJanelaSistema &Dados)
{
    auto janela = std::make_shared<TJanela>(Dados.Classe, Dados.Titulo);
    janela->Procurar();
    return janela;
}

void TSistema::AtualizarJanelas()
{
    // The list is cleared first, so windows from an earlier call never survive.
    FJanelas.clear();
    // A copy: looking a window up may let the user interface run, and a reload of the
    // catalogue in between must not pull the rows from under the loop.
    const std::vector<TDadosJanelaSistema> linhas = FAmbiente->Tabelas.Janelas;
    for (const TDadosJanelaSistema &linha : linhas) {
        if (linha.CodigoSistema != FCodigo || linha.Plataforma != FPlataforma)
            continue;
        // A null result from ProcurarJanela skips the row; the base version always returns a
        // window, whether it was found or not.
        if (IJanelaPtr janela = ProcurarJanela(linha))
            FJanelas.push_back(std::move(janela));
    }
}

bool TSistema::Executando()
{
    AtualizarJanelas();
    // Any window with a non-zero handle counts as running.
    for (const IJanelaPtr &janela : FJanelas)
        if (janela->Handle() != 0)
            return true;
    return false;
}

bool TSistema::Focar()
{
    AtualizarJanelas();
    // The first found window that ForceForeground accepts ends the search; windows it refuses are
    // passed over.
    for (const IJanelaPtr &janela : FJanelas)
        if (janela->Handle() != 0 && TJanela::ForceForeground(janela->Handle()))
            return true;
    return false;
}
