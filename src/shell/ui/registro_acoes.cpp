/*
 * Keeps the hub's named actions and popup menus, and runs an action's checks in one place.
 * Registrar builds a QAction owned by the registry and wires its trigger to Executar by name.
 * Executar checks the permission, asks the question, then calls the definition's Abrir over
 * JanelaPrincipal. Lookups are linear searches by name. The running registry is published as a
 * service through a QPointer holder.
 */
#include "shell/ui/registro_acoes.h"

#include "foundation/servicos/servicos.h"
#include "foundation/ui_hooks.h"

#include <QAction>
#include <QMenu>
#include <stdexcept>

const QString kMensagemSemPermissao = QStringLiteral("Você não tem permissão para utilizar esta função!");
const QString kPerguntaSuporteTecnologico =
    QStringLiteral("\"Prezado Cliente\"\r\rEste procedimento deve ser executado somente com orientações de um de "
                   "nossos colaboradores do Suporte Tecnológico!\rDeseja Continuar?");

struct TRegistroAcoes::TItem
{
    TDefinicaoAcao Definicao;
    QAction *Acao = nullptr;
};

TRegistroAcoes::TRegistroAcoes(QObject *parent) : QObject(parent) { setObjectName(QStringLiteral("aclPrincipal")); }

TRegistroAcoes::~TRegistroAcoes() = default;

QAction *TRegistroAcoes::Registrar(const TDefinicaoAcao &Definicao)
{
    // An empty name or a name already present throws, so every name maps to exactly one action.
    if (Definicao.Nome.isEmpty() || Acao(Definicao.Nome))
        throw std::logic_error("ação registrada duas vezes ou sem nome: " + Definicao.Nome.toStdString());
    auto item = std::make_unique<TItem>();
    item->Definicao = Definicao;
    // The registry is the action's Qt parent, so the action is deleted with the registry.
    item->Acao = new QAction(Definicao.Legenda, this);
    item->Acao->setObjectName(Definicao.Nome);
    item->Acao->setProperty("Categoria", Definicao.Categoria);
    if (!Definicao.Atalho.isEmpty())
        item->Acao->setShortcut(Definicao.Atalho);
    if (Definicao.Abrir) {
        const QString nome = Definicao.Nome;
        // The lambda captures the name, not the item, so each trigger looks the definition up
        // again through Executar.
        connect(item->Acao, &QAction::triggered, this, [this, nome] { Executar(nome); });
    }
    QAction *acao = item->Acao;
    FItens.push_back(std::move(item));
    return acao;
}

QAction *TRegistroAcoes::Acao(const QString &Nome) const
{
    for (const auto &item : FItens)
        if (item->Definicao.Nome == Nome)
            return item->Acao;
    return nullptr;
}

const TDefinicaoAcao *TRegistroAcoes::Definicao(const QString &Nome) const
{
    for (const auto &item : FItens)
        if (item->Definicao.Nome == Nome)
            return &item->Definicao;
    return nullptr;
}

QStringList TRegistroAcoes::Nomes() const
{
    QStringList nomes;
    for (const auto &item : FItens)
        nomes << item->Definicao.Nome;
    return nomes;
}

QMenu *TRegistroAcoes::RegistrarMenu(const QString &Nome, const QStringList &Acoes)
{
    // The menu has no Qt parent; FMenus owns it.
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(Nome);
    for (const QString &nome : Acoes)
        if (QAction *acao = Acao(nome))
            menu->addAction(acao);
    QMenu *resultado = menu.get();
    for (auto &[nome, existente] : FMenus)
        if (nome == Nome) {
            // Assigning over an existing name deletes the previous menu of that name, so callers
            // must not keep pointers to it.
            existente = std::move(menu);
            return resultado;
        }
    FMenus.emplace_back(Nome, std::move(menu));
    return resultado;
}

QMenu *TRegistroAcoes::Menu(const QString &Nome) const
{
    for (const auto &[nome, menu] : FMenus)
        if (nome == Nome)
            return menu.get();
    return nullptr;
}

bool TRegistroAcoes::Executar(const QString &Nome)
{
    const TDefinicaoAcao *definicao = Definicao(Nome);
    if (!definicao || !definicao->Abrir)
        return false;
    // Nenhuma always passes. Any other permission needs VerificarPermissao installed and returning
    // true.
    if (definicao->Permissao != TPermissaoAcao::Nenhuma &&
        !(VerificarPermissao && VerificarPermissao(definicao->Permissao))) {
        ui_hooks::MostrarCaixaMensagem(kMensagemSemPermissao, QString(), ui_hooks::Icone::Alerta,
                                       ui_hooks::Botoes::Ok);
        return false;
    }
    // Only a Yes answer goes on; any other answer returns false without opening.
    if (!definicao->Confirmacao.isEmpty() &&
        ui_hooks::MostrarCaixaMensagem(definicao->Confirmacao, QString(), ui_hooks::Icone::Alerta,
                                       ui_hooks::Botoes::SimNao) != ui_hooks::RespostaSim)
        return false;
    // A copy: what the action opens may register or rebuild things.
    const std::function<void(QWidget *)> abrir = definicao->Abrir;
    // JanelaPrincipal is passed as it is, so it is null if it was never set or if that window was
    // deleted.
    abrir(JanelaPrincipal);
    return true;
}

namespace {
// The running application's registry as a service (the data module owns the registry).
struct TRegistroAcoesAtual
{
    // A QPointer, so a deleted registry reads back as null instead of a stale pointer.
    QPointer<TRegistroAcoes> Registro;
};
} // namespace

TRegistroAcoes *RegistroAcoes()
{
    const auto atual = Servico<TRegistroAcoesAtual>();
    // No registered service, or a registry already destroyed, both give null.
    return atual ? atual->Registro.data() : nullptr;
}

void DefinirRegistroAcoes(TRegistroAcoes *Registro)
{
    RegistrarServico(std::make_shared<TRegistroAcoesAtual>(TRegistroAcoesAtual{Registro}));
}
