/*
 * Lets one process of a user's session listen on a Unix stream socket and other processes of the
 * same user hand it one-line requests. Listen builds the socket path from a checked name, makes an
 * owner-only folder for it and binds a non-blocking socket there. Send connects, writes the
 * request plus a newline and closes. Accept takes one waiting client, hears it only when it runs
 * as this user, and returns the text up to the first newline. The destructor closes the socket and
 * removes its file.
 */
#include "platform/session_channel.h"

#include "platform/named_lock.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

// How long a caller may take to say its line; the user interface waits this at most.
constexpr int kEsperaPedidoMs = 500;
// A request with no newline by the time the buffer reaches this size is dropped; the last 64-byte
// read can take the buffer up to 63 bytes past it.
constexpr size_t kMaximoPedido = 256;

// The name becomes a file name in the socket path, so only 1 to 64 letters, digits, '.', '_' or
// '-' pass, and "." and ".." are refused: "hub-1" passes, "a/b" fails, so no name can leave the
// folder.
bool NomeValido(const std::string &name)
{
    if (name.empty() || name.size() > 64)
        return false;
    for (unsigned char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
              c == '-'))
            return false;
    return name != "." && name != "..";
}

// The folder must be ours alone: a real folder, owned by this user, closed to others.
bool PastaSoDoUsuario(const std::string &folder)
{
    // lstat does not follow a symbolic link, so a link to a folder fails the S_ISDIR test; the 077
    // mask requires every group and other bit to be clear.
    struct stat st{};
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

// Fills a Unix address from a path; an empty path or one that fills all of sun_path is refused,
// which keeps room for the terminating NUL.
bool Endereco(const std::string &path, sockaddr_un &address)
{
    // Zeroing first leaves a NUL after the copied bytes, since memcpy copies no terminator.
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    return true;
}

// Accepts -1 so error paths can call it without checking.
void Fechar(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

} // namespace

// "<session lock folder>/canal/<name>.sock", or an empty string when the name is refused or the
// path would not fit a socket address; Endereco then fails on the empty path.
std::string SessionChannel::PathOf(const std::string &name)
{
    if (!NomeValido(name))
        return {};
    const std::string path = NamedLock::LockFolder(LockScope::Session) + "/canal/" + name + ".sock";
    return path.size() < sizeof(sockaddr_un::sun_path) ? path : std::string();
}

// Returns nullptr on every failure; on success the channel owns the descriptor and the socket
// file.
std::unique_ptr<SessionChannel> SessionChannel::Listen(const std::string &name)
{
    const std::string path = PathOf(name);
    sockaddr_un address{};
    if (!Endereco(path, address))
        return nullptr;
    // A folder of its own inside the session's lock folder (which a re-rooted tree leaves
    // open to reading): made 0700, and taken only when it is ours and closed to others.
    const std::string pasta = path.substr(0, path.find_last_of('/'));
    // The path always holds "/canal/", so the folder is everything before the last slash. mkdir's
    // mode is cut by the umask, so chmod sets exactly 0700; when mkdir fails because the folder
    // exists, that folder must still pass the ownership check.
    if (::mkdir(pasta.c_str(), 0700) == 0)
        ::chmod(pasta.c_str(), 0700);
    if (!PastaSoDoUsuario(pasta))
        return nullptr;
    // Non-blocking, so Accept returns at once with an empty string when no client waits;
    // close-on-exec keeps children from inheriting it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return nullptr;
    // The caller holds the instance lock, so a socket left there belongs to a hub that died.
    ::unlink(path.c_str());
    const mode_t anterior = ::umask(077);
    // bind fails when a file already sits at the path, which is why the stale socket is unlinked
    // first; the 077 umask makes the new socket file owner-only and is restored right after, as
    // umask is process-wide.
    const bool ligado = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::umask(anterior);
    // A backlog of 4 pending clients.
    if (!ligado || ::listen(fd, 4) != 0) {
        Fechar(fd);
        return nullptr;
    }
    return std::unique_ptr<SessionChannel>(new SessionChannel(fd, path));
}

SessionChannel::~SessionChannel()
{
    // Removing the file makes a later Send to this name fail at connect.
    Fechar(FFd);
    if (!FPath.empty())
        ::unlink(FPath.c_str());
}

// True only when the whole line went out; the socket is blocking, so a slow reader stalls the
// sender.
bool SessionChannel::Send(const std::string &name, const std::string &request)
{
    sockaddr_un address{};
    if (!Endereco(PathOf(name), address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    int rc;
    // A connect cut short by a signal is tried again.
    do
        rc = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        Fechar(fd);
        return false;
    }
    // Accept stops at the first newline, so a request holding '\n' is cut there.
    const std::string linha = request + "\n";
    size_t enviado = 0;
    while (enviado < linha.size()) {
        // MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of a SIGPIPE that would end
        // the process.
        const ssize_t n = ::send(fd, linha.data() + enviado, linha.size() - enviado, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero bytes or an error other than EINTR ends the loop, and the size test below then
        // reports failure.
        if (n <= 0)
            break;
        enviado += size_t(n);
    }
    Fechar(fd);
    return enviado == linha.size();
}

// Returns an empty string when no client waits, the peer is another user, the line is not complete
// within the time limit, or the peer closes early.
std::string SessionChannel::Accept()
{
    int cliente;
    do
        cliente = ::accept4(FFd, nullptr, nullptr, SOCK_CLOEXEC);
    while (cliente < 0 && errno == EINTR);
    if (cliente < 0)
        return {};
    ucred credenciais{};
    socklen_t tamanho = sizeof credenciais;
    // SO_PEERCRED gives the credentials the peer had when it connected; only the same effective
    // user is heard.
    if (::getsockopt(cliente, SOL_SOCKET, SO_PEERCRED, &credenciais, &tamanho) != 0 ||
        credenciais.uid != ::geteuid()) {
        Fechar(cliente);
        return {};
    }
    std::string pedido;
    char bloco[64];
    // One deadline for the whole request, however many reads it takes.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEsperaPedidoMs);
    while (pedido.size() < kMaximoPedido && pedido.find('\n') == std::string::npos) {
        // Recomputed on each pass: after 320 ms have gone, poll waits at most 180.
        const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(limite - std::chrono::steady_clock::now());
        if (resta.count() <= 0)
            break;
        pollfd p{cliente, POLLIN, 0};
        int pronto;
        do
            pronto = ::poll(&p, 1, int(resta.count()));
        while (pronto < 0 && errno == EINTR);
        // Zero is a timeout, a negative value an error; both give up.
        if (pronto <= 0)
            break;
        // poll reported data, so this recv returns without waiting.
        const ssize_t n = ::recv(cliente, bloco, sizeof bloco, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        pedido.append(bloco, size_t(n));
    }
    Fechar(cliente);
    const auto fim = pedido.find('\n');
    // Only the text before the first newline is returned: "show\nx" gives "show".
    return fim == std::string::npos ? std::string() : pedido.substr(0, fim);
}

} // namespace platform
