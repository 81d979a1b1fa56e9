#!/usr/bin/python3
"""Stand-in SMTP server for the tests and the demo (127.0.0.1 only).

STARTTLS and AUTH (PLAIN/LOGIN) are required, as the software house's server does. Each
message is stored as STATE/mensagens/NNNN.eml, with its envelope beside it in NNNN.json.
STATE/regras.json, read at every MAIL and RCPT command, makes the server refuse on purpose:
  {"remetentes": {"addr@x.com": "553 5.1.7 <addr@x.com>: Bad sender address syntax"},
   "destinatarios": {"b@x.com": "550 5.1.1 <b@x.com>: Recipient address rejected: unknown"}}
The port is written to STATE/porta once the server listens.
"""
import argparse
import asyncio
import json
import os
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def regras(estado):
    try:
        with open(os.path.join(estado, "regras.json"), encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}


class Armazem:
    def __init__(self, estado):
        self.estado = estado
        self.pasta = os.path.join(estado, "mensagens")
        os.makedirs(self.pasta, exist_ok=True)

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        recusa = regras(self.estado).get("remetentes", {}).get(address.lower())
        if recusa:
            return recusa
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        recusa = regras(self.estado).get("destinatarios", {}).get(address.lower())
        if recusa:
            return recusa
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        numero = len([n for n in os.listdir(self.pasta) if n.endswith(".eml")]) + 1
        base = os.path.join(self.pasta, "%04d" % numero)
        dados = envelope.original_content or envelope.content
        if isinstance(dados, str):
            dados = dados.encode("utf-8")
        with open(base + ".json.tmp", "w", encoding="utf-8") as f:
            json.dump({"de": envelope.mail_from, "para": envelope.rcpt_tos}, f)
        with open(base + ".eml.tmp", "wb") as f:
            f.write(dados)
        os.rename(base + ".json.tmp", base + ".json")
        os.rename(base + ".eml.tmp", base + ".eml")
        return "250 Message accepted for delivery"


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--state", required=True)
    p.add_argument("--port", type=int, default=0)
    p.add_argument("--cert")
    p.add_argument("--key")
    p.add_argument("--user", action="append", default=[], help="user:password")
    p.add_argument("--no-starttls", action="store_true", help="offer neither STARTTLS nor AUTH")
    a = p.parse_args()

    contas = dict(u.split(":", 1) for u in a.user)

    def autenticar(server, session, envelope, mechanism, auth_data):
        ok = isinstance(auth_data, LoginPassword) and \
            contas.get(auth_data.login.decode("utf-8", "replace")) == auth_data.password.decode("utf-8", "replace")
        # handled=False: the library answers 535 itself; True would leave the client waiting.
        return AuthResult(success=ok, handled=False)

    contexto = None
    if not a.no_starttls:
        contexto = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        contexto.load_cert_chain(a.cert, a.key)
    armazem = Armazem(a.state)

    def fabrica():
        if contexto is None:
            return SMTP(armazem, hostname="localhost", auth_require_tls=False)
        return SMTP(armazem, hostname="localhost", tls_context=contexto, require_starttls=True,
                    authenticator=autenticar, auth_required=True, auth_require_tls=True)

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    servidor = loop.run_until_complete(loop.create_server(fabrica, "127.0.0.1", a.port))
    porta = servidor.sockets[0].getsockname()[1]
    caminho = os.path.join(a.state, "porta")
    with open(caminho + ".tmp", "w") as f:
        f.write(str(porta))
    os.rename(caminho + ".tmp", caminho)
    try:
        loop.run_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    import signal
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    main()
