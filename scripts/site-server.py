#!/usr/bin/env python3
"""Stand-in of the software house's site, for the tests and the demo.

Serves a folder as-is (published files: update lists, installers, pages), answers the web
service page and the IP lookup page, accepts PUT uploads, keeps a request log and, for
tests, reads a scenario file at every request to misbehave on purpose.

  site-server.py --state DIR [--root FOLDER] [--data servico.json] [--port N] [--cert C --key K]

DIR/porta receives the port actually bound (useful with --port 0), DIR/requisicoes.log one
line per request ("GET /path?query"), DIR/recebidos/ the uploaded files. The scenario file
DIR/cenarios.json maps a path (or "operacao:NAME" for the web service) to what to do:
  {"status": 404}            answer that status with a short body
  {"status": 200, "body": "<html>erro</html>"}   any body
  {"delay": 3}               wait before answering (seconds)
  {"truncate": true}         announce a larger Content-Length and send half the body
  {"empty": true}            200 with an empty body
  {"drop": true}             close the connection without answering
  {"redirect": "URL"}        302 to URL
  {"huge": 50000000}         a body of that many bytes

The customer portal's bill page: POST /portal/boleto with the form fields codigo and senha
answers the bill of that customer, as servico.json says:
  {"portal": {"2718": {"senha": "...", "boleto": "boletos/2718.html"}}}
("boleto": a file beside servico.json; absent: 404, no bill). An unknown customer or a
wrong password: 401. The scenario file applies to that path too.
"""
import argparse
import json
import os
import ssl
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

PAGINA_SERVICO = "/clientekviweb/trivenor130.php"
PAGINA_IP = "/ip"
PAGINA_BOLETO = "/portal/boleto"
TIPOS = {".xml": "application/xml", ".html": "text/html; charset=utf-8", ".htm": "text/html; charset=utf-8",
         ".txt": "text/plain; charset=utf-8", ".kvi": "application/octet-stream",
         ".exe": "application/octet-stream"}


def ler_json(caminho, padrao):
    try:
        with open(caminho, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return padrao


class Manipulador(BaseHTTPRequestHandler):
    server_version = "KVSite/1.0"
    protocol_version = "HTTP/1.1"

    def log_message(self, formato, *args):  # the request log below is enough
        pass

    def registrar(self):
        with self.server.trava_log:
            with open(os.path.join(self.server.estado, "requisicoes.log"), "a", encoding="utf-8") as f:
                f.write(f"{self.command} {self.path}\n")

    def base(self):
        esquema = "https" if self.server.tls else "http"
        return f"{esquema}://127.0.0.1:{self.server.server_address[1]}"

    def enviar(self, status, corpo, tipo="text/plain; charset=utf-8", extra=None):
        if isinstance(corpo, str):
            corpo = corpo.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", tipo)
        self.send_header("Content-Length", str(len(corpo)))
        for chave, valor in (extra or {}).items():
            self.send_header(chave, valor)
        self.end_headers()
        self.wfile.write(corpo)

    def cenario(self, caminho, consulta):
        cenarios = ler_json(os.path.join(self.server.estado, "cenarios.json"), {})
        if caminho == PAGINA_SERVICO:
            operacao = consulta.get("operacao", [""])[0]
            if f"operacao:{operacao}" in cenarios:
                return cenarios[f"operacao:{operacao}"]
        return cenarios.get(caminho)

    def aplicar(self, c, corpo, tipo):
        """Answers as the scenario says; False when the normal answer should go out."""
        if "delay" in c:
            time.sleep(float(c["delay"]))
        if c.get("drop"):
            self.close_connection = True
            self.connection.shutdown(2)
            return True
        if "redirect" in c:
            self.enviar(302, b"", extra={"Location": c["redirect"].replace("{base}", self.base())})
            return True
        if c.get("empty"):
            self.enviar(200, b"", tipo)
            return True
        if "huge" in c:
            total = int(c["huge"])
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(total))
            self.end_headers()
            bloco = b"9" * 65536
            try:
                while total > 0:
                    self.wfile.write(bloco[:min(total, len(bloco))])
                    total -= len(bloco)
            except OSError:
                pass
            return True
        if c.get("truncate"):
            self.close_connection = True
            self.send_response(200)
            self.send_header("Content-Type", tipo)
            self.send_header("Content-Length", str(len(corpo) * 2 + 100))
            self.end_headers()
            self.wfile.write(corpo[: len(corpo) // 2])
            self.wfile.flush()
            return True
        if "status" in c or "body" in c:
            self.enviar(int(c.get("status", 200)), c.get("body", f"Erro {c.get('status')}"),
                        c.get("type", "text/html; charset=utf-8"))
            return True
        return False

    def do_GET(self):
        self.registrar()
        url = urllib.parse.urlsplit(self.path)
        caminho = urllib.parse.unquote(url.path)
        consulta = urllib.parse.parse_qs(url.query, keep_blank_values=True)
        corpo, tipo, status = self.resposta(caminho, consulta)
        c = self.cenario(caminho, consulta)
        if c and self.aplicar(c, corpo if isinstance(corpo, bytes) else corpo.encode("utf-8"), tipo):
            return
        self.enviar(status, corpo, tipo)

    def do_POST(self):
        self.registrar()
        tamanho = int(self.headers.get("Content-Length", "0"))
        campos = urllib.parse.parse_qs(self.rfile.read(tamanho).decode("utf-8", "replace"), keep_blank_values=True)
        caminho = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if caminho == PAGINA_BOLETO:
            corpo, tipo, status = self.boleto(campos)
        else:
            corpo, tipo, status = "<html><body>Não encontrado</body></html>", "text/html; charset=utf-8", 404
        c = self.cenario(caminho, {})
        if c and self.aplicar(c, corpo if isinstance(corpo, bytes) else corpo.encode("utf-8"), tipo):
            return
        self.enviar(status, corpo, tipo)

    def boleto(self, campos):
        dados = ler_json(self.server.dados, {})
        codigo = campos.get("codigo", [""])[0]
        senha = campos.get("senha", [""])[0]
        cliente = dados.get("portal", {}).get(codigo)
        html = "text/html; charset=utf-8"
        if not cliente or not senha or senha != cliente.get("senha"):
            return "<html><body>Acesso negado</body></html>", html, 401
        if not cliente.get("boleto"):
            return "<html><body>Nenhum boleto em aberto</body></html>", html, 404
        arquivo = os.path.join(os.path.dirname(os.path.realpath(self.server.dados)), cliente["boleto"])
        with open(arquivo, "rb") as f:
            return f.read(), html, 200

    def do_PUT(self):
        self.registrar()
        tamanho = int(self.headers.get("Content-Length", "0"))
        dados = self.rfile.read(tamanho)
        pasta = os.path.join(self.server.estado, "recebidos")
        os.makedirs(pasta, exist_ok=True)
        nome = os.path.basename(urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)) or "sem_nome"
        with open(os.path.join(pasta, nome), "wb") as f:
            f.write(dados)
        self.enviar(201, "Recebido\n")

    def resposta(self, caminho, consulta):
        dados = ler_json(self.server.dados, {})
        if caminho == PAGINA_SERVICO:
            return self.servico(dados, consulta), "text/plain; charset=utf-8", 200
        if caminho == PAGINA_IP:
            ip = dados.get("ip") or self.client_address[0]
            return (f"<html><head><title>Meu IP</title></head><body>Seu endereço: {ip}</body></html>",
                    "text/html; charset=utf-8", 200)
        arquivo = os.path.realpath(os.path.join(self.server.raiz, caminho.lstrip("/")))
        if not arquivo.startswith(self.server.raiz + os.sep) or not os.path.isfile(arquivo):
            return "<html><body>Não encontrado</body></html>", "text/html; charset=utf-8", 404
        with open(arquivo, "rb") as f:
            conteudo = f.read()
        extensao = os.path.splitext(arquivo)[1].lower()
        return conteudo, TIPOS.get(extensao, "application/octet-stream"), 200

    def servico(self, dados, consulta):
        operacao = consulta.get("operacao", [""])[0]
        parametro = consulta.get("parametro", [""])[0]
        cliente = dados.get("clientes", {}).get(parametro, {})
        if operacao == "SistemaCliente":
            texto = cliente.get("sistemas", "")
        elif operacao == "DadosCliente":
            texto = "\x1b".join(cliente.get("dados", []))
        elif operacao == "LinkChat":
            texto = cliente.get("chat", "")
        elif operacao == "VersaoKVTeamViewer":
            texto = dados.get("versao_kvteamviewer", "")
        elif operacao == "Download":
            texto = dados.get("downloads", {}).get(parametro, "")
        else:
            texto = ""
        return texto.replace("{base}", self.base())


def main():
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("--state", required=True)
    argumentos.add_argument("--root")
    argumentos.add_argument("--data")
    argumentos.add_argument("--port", type=int, default=0)
    argumentos.add_argument("--cert")
    argumentos.add_argument("--key")
    a = argumentos.parse_args()

    estado = os.path.realpath(a.state)
    os.makedirs(estado, exist_ok=True)
    servidor = ThreadingHTTPServer(("127.0.0.1", a.port), Manipulador)
    servidor.daemon_threads = True
    servidor.estado = estado
    servidor.raiz = os.path.realpath(a.root or os.path.join(estado, "publicado"))
    servidor.dados = a.data or os.path.join(estado, "servico.json")
    servidor.trava_log = threading.Lock()
    servidor.tls = bool(a.cert)
    if a.cert:
        contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        contexto.load_cert_chain(a.cert, a.key)
        servidor.socket = contexto.wrap_socket(servidor.socket, server_side=True)
    temporario = os.path.join(estado, "porta.tmp")
    with open(temporario, "w") as f:
        f.write(str(servidor.server_address[1]))
    os.replace(temporario, os.path.join(estado, "porta"))
    servidor.serve_forever()


if __name__ == "__main__":
    main()
