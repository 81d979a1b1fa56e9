/*
 * Implements a database attachment and the hub's own login. An attachment is keyed by its
 * connection number and fills its station name from its address through NomeEstacao, which can
 * block for up to EsperaNomeEstacao. The login holds an inner attachment object and forwards every
 * member to it except the password, which it keeps itself.
 */
#include "databases/model/usuario_banco.h"

#include "databases/model/nome_estacao.h"

TUsuarioBanco::TUsuarioBanco(int32_t IdConexao, const QString &NomeLogin, const QString &EnderecoIP,
                             const QString &Estacao)
    : FIdConexao(IdConexao), FNomeLogin(NomeLogin), FEnderecoIP(EnderecoIP), FEstacao(Estacao)
{
    // The lookup runs only when no station was given and there is an address. Constructing a user
    // with an address but no station may therefore wait on the resolver.
    if (FEstacao.isEmpty() && !FEnderecoIP.isEmpty())
        FEstacao = NomeEstacao(FEnderecoIP);
}

QString TUsuarioBanco::Chave() const
{
    // Connection number 42 gives the key "42", so two attachments with the same number are the
    // same list member.
    return QString::number(FIdConexao);
}

void TUsuarioBanco::Atualizar(const IObjetoListavelPtr &Outro)
{
    const auto outro = std::dynamic_pointer_cast<IUsuarioBanco>(Outro);
    if (!outro || outro.get() == this)
        return;
    FNomeLogin = outro->NomeLogin();
    FEnderecoIP = outro->EnderecoIP();
    // The station is copied, not looked up again, so refreshing never waits on the resolver.
    FEstacao = outro->Estacao();
}

void TUsuarioBanco::SetEnderecoIP(const QString &Valor)
{
    FEnderecoIP = Valor;
    FEstacao = NomeEstacao(Valor);
}

TUsuarioConexao::TUsuarioConexao(int32_t IdConexao, const QString &NomeLogin, const QString &Senha,
                                 const QString &EnderecoIP, const QString &Estacao)
    : FSenha(Senha), FUsuario(std::make_shared<TUsuarioBanco>(IdConexao, NomeLogin, EnderecoIP, Estacao))
{
}

void TUsuarioConexao::Atualizar(const IObjetoListavelPtr &Outro)
{
    const auto outro = std::dynamic_pointer_cast<IUsuarioConexao>(Outro);
    if (!outro || outro.get() == this)
        return;
    // The whole login can be passed to the inner user because IUsuarioConexao derives from
    // IUsuarioBanco, so that user's cast succeeds and copies the login name, address and station.
    FUsuario->Atualizar(outro);
    FSenha = outro->Senha();
}

IUsuarioBancoPtr TUsuariosBanco::Adicionar(int32_t IdConexao, const QString &NomeLogin, const QString &EnderecoIP,
                                           const QString &Estacao, bool Atualizar)
{
    // With Atualizar true, an attachment already listed under the same number takes the new login,
    // address and station. The candidate's constructor has already done any station lookup.
    return Adicionar(std::make_shared<TUsuarioBanco>(IdConexao, NomeLogin, EnderecoIP, Estacao), Atualizar);
}
