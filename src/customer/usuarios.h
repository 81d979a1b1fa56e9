#pragma once
// The users of the machine and the passwords setting, kept in "usuarios.kvi" in
// DiretorioDadosAplicacao.

#include "foundation/files/arquivo_preservado.h"
#include "customer/usuario.h"
#include "foundation/documents/arquivo_xml.h"

#include <QHash>
#include <QList>

class TUsuarios : public TListaTipada<IUsuario>
{
public:
    using TListaTipada<IUsuario>::Adicionar;
    using TListaTipada<IUsuario>::Apagar;

    // usuarios.kvi in DiretorioDadosAplicacao, loaded now.
    TUsuarios();
    // Another file (tests, the command-line tool), loaded now unless told otherwise.
    explicit TUsuarios(const QString &Caminho, bool CarregarAgora = true);

    // Reads the file into the list, merging: a user missing from the file stays in
    // memory. A missing file changes nothing. A damaged file, or a document that is not a
    // users file, raises EArquivoIlegivel naming the file and the reason (also logged);
    // users read before that stay. A permission whose code is not a number is dropped
    // with a log line. Passwords found in the clear are hashed and the file saved once.
    void Carregar();
    // Writes every user. When the last load failed on a file that exists, that file is
    // first kept beside it ("usuarios.kvi.danificado") so a save never wipes out users
    // that could not be read.
    void Salvar();

    bool UtilizaSenhas() const { return FUtilizaSenhas; }
    // Saves the file at once.
    void SetUtilizaSenhas(bool UtilizaSenhas);

    IUsuarioPtr Adicionar(const QString &Nome, const QString &Senha, bool Administrador, const QDate &DataVencimento,
                          const QTime &HoraInicial, const QTime &HoraFinal, const TPermissoesSistemas *Permissoes,
                          bool ImprimeBoleto, bool Atualizar);
    void Apagar(const QString &Nome);
    // Names compared with only A to Z folded.
    IUsuarioPtr PorNome(const QString &Nome) const;

    const TArquivoXML &Arquivo() const { return FArquivo; }
    static QString NomeArquivo() { return QStringLiteral("usuarios.kvi"); }
    // usuarios.kvi in DiretorioDadosAplicacao.
    static QString CaminhoPadrao();

private:
    void Ler();

    // A permission entry naming a system the catalogue could not confirm (the catalogue
    // file was unreadable): written back as read.
    struct TPermissaoGuardada {
        QString Codigo;
        QString Plataforma;
        QString Permissao;
    };

    bool FUtilizaSenhas = false;
    bool FLeituraFalhou = false;
    bool FSenhasEmClaro = false;
    QHash<QString, QList<TPermissaoGuardada>> FPermissoesGuardadas; // by user name
    TArquivoXML FArquivo;
};
using TUsuariosPtr = std::shared_ptr<TUsuarios>;

// The process-wide users, the logged-in user and the working date chosen at login.
TUsuariosPtr Usuarios();
void DefinirUsuarios(TUsuariosPtr Lista);
IUsuarioPtr UsuarioAtual();
void DefinirUsuarioAtual(IUsuarioPtr Usuario);
QDate DataTrabalho();
void DefinirDataTrabalho(const QDate &Data);
