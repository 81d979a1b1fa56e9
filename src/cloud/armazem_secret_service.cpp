// glib's headers come before Qt's: Qt's keyword macros would rewrite their members.
#include <libsecret/secret.h>

#include "cloud/armazem_secret_service.h"

#include <QByteArray>

namespace {

const SecretSchema *Esquema()
{
    // The entry with a nullptr name ends the attribute list. Because SECRET_SCHEMA_DONT_MATCH_NAME
    // is not set, searches and clears also match on this schema name.
    static const SecretSchema esquema = {
        "org.kvtrivenor.CredencialDesktopRemoto",
        SECRET_SCHEMA_NONE,
        {{"alvo", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"usuario", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &esquema;
}

QString TextoErro(GError *erro)
{
    // Takes ownership of the GError and frees it; a null error gives a generic text.
    const QString texto = erro ? QString::fromUtf8(erro->message) : QStringLiteral("falha desconhecida");
    if (erro)
        g_error_free(erro);
    return texto;
}

class TArmazemSecretService : public IArmazemCredenciais
{
public:
    explicit TArmazemSecretService(SecretService *Servico) : FServico(Servico) {}
    ~TArmazemSecretService() override { g_object_unref(FServico); }

    QString Nome() const override { return QStringLiteral("chaveiro do sistema (Secret Service)"); }

    void Gravar(const QString &Alvo, const QString &Usuario, const QString &Senha) override
    {
        // Any existing item for the target is cleared first, so a target keeps only one item even
        // when its user changes. The store call itself replaces only an item with the same
        // attributes.
        Apagar(Alvo);
        const QByteArray alvo = Alvo.toUtf8(), usuario = Usuario.toUtf8(), senha = Senha.toUtf8();
        GError *erro = nullptr;
        // Storing uses both the target and the user as attributes. Reading and clearing use the
        // target alone, so they find the item whatever user it holds.
        GHashTable *atributos = Atributos(alvo, &usuario);
        const gboolean ok = secret_service_store_sync(FServico, Esquema(), atributos, SECRET_COLLECTION_DEFAULT,
                                                      alvo.constData(),
                                                      secret_value_new(senha.constData(), senha.size(), "text/plain"),
                                                      nullptr, &erro);
        g_hash_table_unref(atributos);
        if (!ok)
            throw ECredenciais(QStringLiteral("O chaveiro do sistema não guardou a senha de %1: %2")
                                   .arg(Alvo, TextoErro(erro)));
    }

    std::optional<TCredencialArmazenada> Ler(const QString &Alvo) override
    {
        const QByteArray alvo = Alvo.toUtf8();
        GError *erro = nullptr;
        GHashTable *atributos = Atributos(alvo, nullptr);
        GList *itens = secret_service_search_sync(FServico, Esquema(), atributos, SECRET_SEARCH_LOAD_SECRETS,
                                                  nullptr, &erro);
        g_hash_table_unref(atributos);
        // A failed search throws rather than reporting that no credential exists.
        if (erro)
            throw ECredenciais(QStringLiteral("O chaveiro do sistema não leu a senha de %1: %2").arg(Alvo, TextoErro(erro)));
        std::optional<TCredencialArmazenada> resultado;
        // Only the first matching item is read. A credential is returned only when its secret
        // loaded, and a missing usuario attribute gives an empty user.
        if (itens) {
            auto *item = static_cast<SecretItem *>(itens->data);
            TCredencialArmazenada credencial;
            if (GHashTable *deles = secret_item_get_attributes(item)) {
                credencial.Usuario = QString::fromUtf8(static_cast<const char *>(g_hash_table_lookup(deles, "usuario")));
                g_hash_table_unref(deles);
            }
            if (SecretValue *valor = secret_item_get_secret(item)) {
                credencial.Senha = QString::fromUtf8(secret_value_get_text(valor));
                secret_value_unref(valor);
                resultado = credencial;
            }
        }
        // Frees the list and drops the reference of every item in it, not only the first.
        g_list_free_full(itens, g_object_unref);
        return resultado;
    }

    void Apagar(const QString &Alvo) override
    {
        const QByteArray alvo = Alvo.toUtf8();
        GError *erro = nullptr;
        GHashTable *atributos = Atributos(alvo, nullptr);
        secret_service_clear_sync(FServico, Esquema(), atributos, nullptr, &erro);
        g_hash_table_unref(atributos);
        if (erro)
            throw ECredenciais(QStringLiteral("O chaveiro do sistema não apagou a senha de %1: %2").arg(Alvo, TextoErro(erro)));
    }

private:
    static GHashTable *Atributos(const QByteArray &Alvo, const QByteArray *Usuario)
    {
        // Keys and values are duplicated and freed together with the table, so the QByteArrays
        // only need to live through the call.
        GHashTable *atributos = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
        g_hash_table_insert(atributos, g_strdup("alvo"), g_strdup(Alvo.constData()));
        if (Usuario)
            g_hash_table_insert(atributos, g_strdup("usuario"), g_strdup(Usuario->constData()));
        return atributos;
    }

    SecretService *FServico;
};

} // namespace

IArmazemCredenciaisPtr CriarArmazemSecretService()
{
    // Without a session bus there is nothing to ask (and libsecret would try to start one).
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return nullptr;
    GError *erro = nullptr;
    SecretService *servico = secret_service_get_sync(
        static_cast<SecretServiceFlags>(SECRET_SERVICE_OPEN_SESSION | SECRET_SERVICE_LOAD_COLLECTIONS), nullptr, &erro);
    if (!servico) {
        // Called only to free the error. A service that cannot be reached gives no store rather
        // than an exception.
        TextoErro(erro);
        return nullptr;
    }
    // The store takes over the service reference and releases it in its destructor.
    return std::make_shared<TArmazemSecretService>(servico);
}
