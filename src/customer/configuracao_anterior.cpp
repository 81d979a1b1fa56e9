/*
 * Imports the older program's configuration from its KVI folder tree. Config.xml gives the
 * customer code, name and tax number and the password switch; usuario.xml gives the users with
 * their passwords, hours and per-system rights. The older program's files are then deleted, along
 * with any of its folders left empty. Paths stored with backslashes are resolved part by part
 * without regard to letter case. When any imported user is an administrator, the built-in
 * ADMINISTRADOR user is deleted.
 */
#include "customer/configuracao_anterior.h"

#include "foundation/documents/pacote_dados.h"
#include "customer/usuarios_datas.h"
#include "foundation/errors.h"
#include "foundation/paths.h"
#include "platform/known_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The older program's default password, which its user file stored unenciphered.
const QString kSenhaPadraoAnterior = QStringLiteral("480915");

// Each part of a stored "A\B\c" path looked up without regard to letter case.
QString Resolver(const QString &Raiz, const QString &Relativo)
{
    // For example, "KVI\TRIVENOR\Config.xml" is resolved in three steps from the root, each
    // matched against what the folder holds; empty parts from doubled backslashes are skipped.
    QString caminho = Raiz;
    for (const QString &parte : Relativo.split(u'\\', Qt::SkipEmptyParts))
        caminho = caminhos::ResolverSemCaixa(caminhos::Juntar(caminho, parte));
    return caminho;
}

QDate Data(const QString &Texto)
{
    const QDate data = LerDataDiaMesAno(Texto);
    // Dates are read day-month-year; an invalid one throws out of the whole import, before users
    // are saved or any file is removed.
    if (!data.isValid())
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(Texto));
    return data;
}

QTime Hora(const QString &Texto)
{
    const QTime hora = LerHora(Texto);
    if (!hora.isValid())
        throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(Texto));
    return hora;
}

// Only "TRUE" in any letter case is true; an empty or any other text is false.
bool Verdadeiro(const QString &Texto) { return Texto.compare(QStringLiteral("TRUE"), Qt::CaseInsensitive) == 0; }

void ImportarCliente(const QString &Caminho, TUsuarios &Usuarios, TCliente *Cliente)
{
    // Only an office still on the default code takes the older registration; a null Cliente still
    // imports the password switch.
    if (Cliente && Cliente->Codigo() != TCliente::kCodigoPadrao)
        return;
    if (!QFileInfo(Caminho).isFile())
        return;
    const TPacoteDados config = TPacoteDados::Ler(Caminho);
    // A file with no rows changes nothing, not even the password switch.
    if (config.Quantidade() == 0)
        return;
    if (Cliente) {
        bool ok = false;
        const int codigo = config.Texto(0, QStringLiteral("CodigoCliente")).trimmed().toInt(&ok);
        Cliente->SetCodigo(ok ? codigo : TCliente::kCodigoPadrao);
        Cliente->SetRazaoSocial(config.Texto(0, QStringLiteral("RazaoCliente")));
        QString cnpj = config.Texto(0, QStringLiteral("CNPJ"));
        // The tax number is kept as digits only, for example "12.345.678/0001-90" becomes
        // "12345678000190".
        cnpj.remove(u'.').remove(u'/').remove(u'-');
        Cliente->SetCNPJ(cnpj);
    }
    // Here the text must be exactly "TRUE", in capitals.
    Usuarios.SetUtilizaSenhas(config.Texto(0, QStringLiteral("HabilitarSenha")) == QStringLiteral("TRUE"));
    if (Cliente)
        Cliente->Salvar();
}

// Only Windows systems in the catalogue get rights. A missing column gives psDesconhecido and an
// empty cell skips the system. "TRUE" allows; any other value denies when the system is installed
// and stays unknown otherwise.
TPermissoesSistemas PermissoesAnteriores(const TPacoteDados &Pacote, int Linha)
{
    TPermissoesSistemas permissoes;
    permissoes.Limpar();
    const TSistemasPtr sistemas = SistemasCatalogo();
    for (const TColunaPermissaoAnterior &coluna : ColunasPermissaoAnterior()) {
        const ISistemaPtr sistema = sistemas ? sistemas->PorCodigo(coluna.CodigoSistema, ptWindows) : nullptr;
        if (!sistema)
            continue;
        const std::optional<QString> valor = Pacote.Valor(Linha, QString::fromLatin1(coluna.Coluna));
        TPermissaoAcessoSistema permissao = psDesconhecido;
        if (valor) {
            if (valor->isEmpty())
                continue;
            if (Verdadeiro(*valor))
                permissao = psPermitido;
            else
                permissao = sistema->Instalado() ? psNaoPermitido : psDesconhecido;
        }
        permissoes.Adicionar(sistema, permissao, true);
    }
    return permissoes;
}

// Returns whether any imported user is an administrator.
bool ImportarUsuarios(const QString &Caminho, TUsuarios &Usuarios)
{
    if (!QFileInfo(Caminho).isFile())
        return false;
    const TPacoteDados pacote = TPacoteDados::Ler(Caminho);
    bool administrador = false;
    for (int i = 0; i < pacote.Quantidade(); ++i) {
        const QString nome = pacote.Texto(i, QStringLiteral("Usuario"));
        // Without a name the prefix match would take the first user of the machine.
        if (nome.isEmpty())
            continue;
        // The exact name is tried first, then the first user whose name starts with the stored one
        // ignoring case, so "ANA" can match "ANA PAULA".
        IUsuarioPtr usuario = Usuarios.PorNome(nome);
        if (!usuario)
            usuario = Usuarios.Primeiro(
                [&](const IUsuarioPtr &u) { return u->Nome().startsWith(nome, Qt::CaseInsensitive); });
        const TPermissoesSistemas permissoes = PermissoesAnteriores(pacote, i);
        const QString guardada = pacote.Texto(i, QStringLiteral("Senha"));
        // The older default password was kept in the clear; every other one enciphered.
        const QString senha = guardada == kSenhaPadraoAnterior ? guardada : TUsuario::Decifrar(guardada);
        const bool admin = Verdadeiro(pacote.Texto(i, QStringLiteral("ModificarSenha")));
        const QDate dataLimite = Data(pacote.Texto(i, QStringLiteral("DataLimite")));
        const QTime horaInicial = Hora(pacote.Texto(i, QStringLiteral("HoraInicial")));
        const QTime horaFinal = Hora(pacote.Texto(i, QStringLiteral("HoraFinal")));
        const bool boleto = Verdadeiro(pacote.Texto(i, QStringLiteral("ImpressaoBoleto")));
        // An existing user has every field replaced and its rights emptied and refilled; a new one
        // is added with an empty password, then given the imported one.
        if (usuario) {
            usuario->SetSenha(senha);
            usuario->SetAdministrador(admin);
            usuario->SetDataVencimento(dataLimite);
            usuario->SetHoraInicial(horaInicial);
            usuario->SetHoraFinal(horaFinal);
            usuario->SetImprimeBoleto(boleto);
            usuario->PermissoesSistemas()->Limpar();
            for (const IPermissaoSistemaPtr &p : permissoes)
                usuario->PermissoesSistemas()->Adicionar(p, true);
        } else {
            usuario = Usuarios.Adicionar(nome, QString(), admin, dataLimite, horaInicial, horaFinal, &permissoes,
                                         boleto, true);
            usuario->SetSenha(senha);
        }
        // Any administrator among the rows makes the result true.
        administrador = administrador || admin;
    }
    return administrador;
}

void RemoverSobras(const QString &Raiz)
{
    // The temp folder goes with all its content; the older files are removed one by one.
    QDir(Resolver(Raiz, QStringLiteral("KVI\\TRIVENOR\\temp"))).removeRecursively();
    for (const QString &arquivo : ArquivosAnteriores())
        QFile::remove(Resolver(Raiz, arquivo));
    for (const QString &pasta : PastasAnteriores()) {
        const QString caminho = Resolver(Raiz, pasta);
        QDir dir(caminho);
        // A folder is removed only when it holds no entries, hidden and system ones included, so a
        // folder with files of its own stays.
        if (dir.exists() && dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            QDir().rmdir(caminho);
    }
}

} // namespace

const std::vector<TColunaPermissaoAnterior> &ColunasPermissaoAnterior()
{
    // The product line's Windows systems first, then the retired ones the older file still
    // had columns for (skipped while the catalogue has no such system).
    static const std::vector<TColunaPermissaoAnterior> colunas = {
        {1, "KVDPessoal"},   {2, "KVFiscal"},     {3, "KVContabil"},  {4, "KVPatrimonio"}, {5, "KVHonorarios"},
        {6, "KVProtocolo"},  {9, "KVPortal"},     {114, "KVXML"},     {10, "KVCaixa"},     {13, "KVFolha"},
        {14, "KVNotas"},     {15, "KVEstoque"},   {16, "KVFaturamento"}, {17, "KVCompras"}, {18, "KVVendas"},
        {19, "KVFinanceiro"}, {20, "KVBancos"},   {21, "KVCobranca"}, {22, "KVPonto"},     {23, "KVArquivo"},
        {24, "KVOrcamento"}, {25, "KVSocietario"}, {26, "KVGerencial"},
    };
    return colunas;
}

namespace {

QStringList PastasDownload()
{
    return {QStringLiteral("KVDPessoal"), QStringLiteral("KVFiscal"),     QStringLiteral("KVContabil"),
            QStringLiteral("KVPatrimonio"), QStringLiteral("KVHonorarios"), QStringLiteral("KVProtocolo"),
            QStringLiteral("KVLalur"),    QStringLiteral("KVPortal"),     QStringLiteral("KVAgenda"),
            QStringLiteral("KVXML"),      QStringLiteral("KVTrivenor"),   QStringLiteral("KVCaixa"),
            QStringLiteral("KVFolha"),    QStringLiteral("KVNotas"),      QStringLiteral("KVAtualizador")};
}

} // namespace

const QStringList &ArquivosAnteriores()
{
    // Built once on first use: the older settings and remote-access files, each product's setup
    // and update installers, and network setups for three products.
    static const QStringList arquivos = [] {
        QStringList lista;
        for (const char *nome : {"config.xml", "email.xml", "instala.xml", "servbck.xml", "servbckmulti.xml",
                                 "servkavelin.xml", "sistemas.xml", "usuario.xml"})
            lista << QStringLiteral("KVI\\TRIVENOR\\") + QString::fromLatin1(nome);
        for (const char *nome : {"kvremoto.exe", "kvremoto.ini", "kvremoto.log"})
            lista << QStringLiteral("KVI\\REMOTO\\") + QString::fromLatin1(nome);
        for (const QString &pasta : PastasDownload())
            lista << QStringLiteral("KVI\\DOWNLOAD\\%1\\Setup%1.exe").arg(pasta)
                  << QStringLiteral("KVI\\DOWNLOAD\\%1\\Atualiza%1.exe").arg(pasta);
        for (const char *pasta : {"KVDPessoal", "KVFiscal", "KVContabil"})
            lista << QStringLiteral("KVI\\DOWNLOAD\\%1\\Setup%1Rede.exe").arg(QString::fromLatin1(pasta));
        return lista;
    }();
    return arquivos;
}

const QStringList &PastasAnteriores()
{
    static const QStringList pastas = [] {
        // Inner folders come before their parents, so RemoverSobras can empty KVI\DOWNLOAD\X
        // before KVI\DOWNLOAD and leaves KVI for last.
        QStringList lista{QStringLiteral("KVI\\TRIVENOR")};
        for (const QString &pasta : PastasDownload())
            lista << QStringLiteral("KVI\\DOWNLOAD\\") + pasta;
        lista << QStringLiteral("KVI\\DOWNLOAD") << QStringLiteral("KVI\\REMOTO") << QStringLiteral("KVI");
        return lista;
    }();
    return pastas;
}

void ImportarConfiguracaoAnterior(const QString &Raiz, TUsuarios &Usuarios, TCliente *Cliente)
{
    // Order matters: the customer and password switch come first, then the users, and the users
    // are saved before cleanup deletes the files they came from.
    ImportarCliente(Resolver(Raiz, QStringLiteral("KVI\\TRIVENOR\\Config.xml")), Usuarios, Cliente);
    if (ImportarUsuarios(Resolver(Raiz, QStringLiteral("KVI\\TRIVENOR\\usuario.xml")), Usuarios))
        Usuarios.Apagar(QStringLiteral("ADMINISTRADOR"));
    Usuarios.Salvar();
    RemoverSobras(Raiz);
}

QString RaizUnidadeExecutavel()
{
    // The root comes from the variable named by kRootEnvironmentVariable when it is set and not
    // empty, and is otherwise the file system root.
    const QByteArray raiz = qgetenv(platform::kRootEnvironmentVariable);
    if (!raiz.isEmpty())
        return QString::fromLocal8Bit(raiz);
    return QDir::rootPath();
}
