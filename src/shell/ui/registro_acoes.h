#pragma once
// The named actions of the hub in one registry. Each subsystem registers its actions (name,
// category, caption, shortcut, who may use it, an optional question before it runs, and
// what it opens); the main window, its tree and the popup menus find them by name here.
// Running an action checks the permission and asks the question in one place, so a
// subsystem only registers.
//
// The registry belongs to the application data module; the running application's one is
// RegistroAcoes(). User-interface thread only.

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QWidget;

// Who may use an action: anybody, administrators only, users who print bills.
enum class TPermissaoAcao { Nenhuma, Administrador, ImprimeBoleto };

struct TDefinicaoAcao
{
    QString Nome;      // "actPrincipalInformacao"
    QString Categoria; // "Principal"
    QString Legenda;   // "Informação"
    QKeySequence Atalho;
    TPermissaoAcao Permissao = TPermissaoAcao::Nenhuma;
    // Asked (warning icon, Yes and No) before the action runs; only Yes goes on.
    QString Confirmacao;
    // What the action opens, over Dono (the main window, or the window that asked). Empty:
    // the window that shows the action connects what it does (the login's commands).
    std::function<void(QWidget *Dono)> Abrir;
};

class TRegistroAcoes : public QObject
{
    Q_OBJECT
public:
    explicit TRegistroAcoes(QObject *parent = nullptr);
    ~TRegistroAcoes() override;

    // Creates the action; a name registered twice is a programming error (std::logic_error).
    QAction *Registrar(const TDefinicaoAcao &Definicao);
    // The action of that name, or nothing (not registered: its window is not built).
    QAction *Acao(const QString &Nome) const;
    const TDefinicaoAcao *Definicao(const QString &Nome) const;
    // The names in the order of registration.
    QStringList Nomes() const;

    // A popup menu made of registered actions (names that are not registered are left out);
    // the registry keeps it under its name.
    QMenu *RegistrarMenu(const QString &Nome, const QStringList &Acoes);
    QMenu *Menu(const QString &Nome) const;

    // Whether the logged-in user has a permission; installed by whoever keeps the users.
    // Without it every permission other than Nenhuma is refused.
    std::function<bool(TPermissaoAcao)> VerificarPermissao;
    // The window the actions open their windows over.
    QPointer<QWidget> JanelaPrincipal;

    // Runs the action as its trigger does: the permission (refusal message), the question,
    // then what it opens. False when it did not open (refused, declined, not registered).
    bool Executar(const QString &Nome);

private:
    struct TItem;
    std::vector<std::unique_ptr<TItem>> FItens;
    std::vector<std::pair<QString, std::unique_ptr<QMenu>>> FMenus;
};

// The refusal shown when the user lacks the action's permission.
extern const QString kMensagemSemPermissao;
// The question of the actions that only support staff should guide.
extern const QString kPerguntaSuporteTecnologico;

// The running application's registry, or nothing before the application data module
// exists.
TRegistroAcoes *RegistroAcoes();
// Makes Registro the running application's (the application data module does it).
void DefinirRegistroAcoes(TRegistroAcoes *Registro);
