#!/usr/bin/env python3
"""Fake web sites for the tests: HTTP and HTTPS on free loopback ports.

Every request is dispatched on its Host header to the handlers that the modules in
sites/ register; adding a module file is enough to add a site. Each module defines
register(app) and calls app.route(host, path_prefix, handler); the handler gets a
Request and answers through it (send, redirect, send_media, hold). Helpers that
several sites share go into sites/_name.py (not loaded as a site; import sites._name).

Each request is logged to the log file as JSON lines: one when it arrives
("done": false) and one when it ends ("done": true, with the status and any extras
the handler added); both carry the same "id".

The server also acts as an HTTP proxy (absolute request targets and CONNECT), so
that a proxy setting can be tested against it; proxied requests and tunnels log
"proxy": true and "proxy_auth", the Proxy-Authorization header they carried.

Usage:
  server.py --log FILE --cert PEM --key PEM [--hosts-header core/hosts.h] [--exit-on-eof]
      prints {"http": PORT, "https": PORT} as its first line, then serves until killed
      (or, with --exit-on-eof, until its standard input closes: the test program ended).
  server.py --list-hosts [--hosts-header core/hosts.h]
      prints every host the sites answer for, one a line.
"""

import argparse
import http.server
import importlib.util
import json
import os
import re
import select
import socket
import ssl
import sys
import threading
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))


class Route:
    def __init__(self, host, prefix, handler, module):
        self.host, self.prefix, self.handler, self.module = host, prefix, handler, module


class App:
    """What the site modules see: the build's host names and the route table."""

    def __init__(self, hosts):
        self.hosts = hosts  # e.g. hosts["QUIRVEL_HOST_MAKER"] -> "www.quirvel.example"
        self.fixtures = os.path.join(SOURCE_DIR, "tests", "fixtures")
        self.routes = []
        self.current_module = ""
        self.holds = {}
        self.holds_lock = threading.Lock()
        self.settings = {}  # values the tests set (FakeSite::Set), read by site modules

    def host(self, key):
        """A host of the build by its short key: app.host("MAKER")."""
        return self.hosts["QUIRVEL_HOST_" + key]

    def route(self, host, prefix, handler):
        host = host.lower()
        for r in self.routes:
            if r.host == host and r.prefix == prefix:
                raise RuntimeError("route %s%s registered by both %s and %s"
                                   % (host, prefix, r.module, self.current_module))
        self.routes.append(Route(host, prefix, handler, self.current_module))

    def find(self, host, path):
        best = None
        for r in self.routes:
            if r.host == host and path.startswith(r.prefix):
                if best is None or len(r.prefix) > len(best.prefix):
                    best = r
        return best

    def all_hosts(self):
        names = {v for k, v in self.hosts.items() if k.startswith(("QUIRVEL_HOST_", "QUIRVEL_DOMAIN_"))}
        names.update(r.host for r in self.routes)
        return sorted(names)

    def hold_event(self, name):
        with self.holds_lock:
            return self.holds.setdefault(name, threading.Event())

    def release(self, name):
        self.hold_event(name).set()


def read_hosts_header(path):
    hosts = {
        "QUIRVEL_HOST_YOUTUBE": "www.youtube.com",
        "QUIRVEL_DOMAIN_YOUTUBE": "youtube.com",
        "QUIRVEL_HOST_YOUTUBE_FEED": "gdata.youtube.com",
        "QUIRVEL_HOST_GOOGLE_LOGIN": "www.google.com",
        "QUIRVEL_HOST_NICO": "www.nicovideo.jp",
        "QUIRVEL_HOST_NICO_SECURE": "secure.nicovideo.jp",
        "QUIRVEL_HOST_NICO_CHANNEL": "ch.nicovideo.jp",
        "QUIRVEL_HOST_PORTAL": "www.portal.example",
        "QUIRVEL_HOST_MAKER": "www.quirvel.example",
        "QUIRVEL_HOST_UPDATE": "update.quirvel.example",
    }
    if path:
        with open(path, encoding="utf-8") as f:
            for m in re.finditer(r'#define\s+(QUIRVEL_\w+)\s+"([^"]*)"', f.read()):
                hosts[m.group(1)] = m.group(2)
    return hosts


def load_sites(app):
    if HERE not in sys.path:
        sys.path.insert(0, HERE)
    folder = os.path.join(HERE, "sites")
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".py") or name.startswith("_"):
            continue
        found = importlib.util.spec_from_file_location("sites." + name[:-3], os.path.join(folder, name))
        module = importlib.util.module_from_spec(found)
        sys.modules[found.name] = module
        found.loader.exec_module(module)
        app.current_module = name
        module.register(app)
    app.current_module = ""


# Local ports of the connections that our proxy tunnels opened to ourselves.
TUNNELS = set()


class ClientGone(Exception):
    pass


class Request:
    """One request as a handler sees it, and the ways to answer it."""

    def __init__(self, handler, host, path, query, body, proxied):
        self._h = handler
        self.method = handler.command
        self.host = host
        self.path = path
        self.query_string = query
        self.query = {k: v[-1] for k, v in urllib.parse.parse_qs(query, keep_blank_values=True).items()}
        self.headers = handler.headers
        self.body = body
        self.text = body.decode("utf-8", "replace")
        self.form = {k: v[-1] for k, v in urllib.parse.parse_qs(self.text, keep_blank_values=True).items()}
        self.cookie_header = handler.headers.get("Cookie", "")
        self.cookies = parse_cookies(self.cookie_header)
        self.proxied = proxied
        self.https = handler.server.https
        self.extras = {}
        self.status = None

    def log(self, **extras):
        """Adds flat values (text, numbers, booleans) to this request's log entry."""
        self.extras.update(extras)

    def send(self, body=b"", status=200, content_type="text/html; charset=utf-8", headers=None, cookies=None):
        if isinstance(body, str):
            body = body.encode("utf-8")
        self._start(status, content_type, len(body), headers, cookies)
        self._write(body)

    def redirect(self, location, status=302, cookies=None):
        self.send(b"", status, headers={"Location": location}, cookies=cookies)

    def send_media(self, data, content_type="video/mp4", chunk=32768, delay=0.02, headers=None):
        """Serves bytes (or a file path) in chunks with small pauses, so that progress
        can be watched; a client that goes away early is logged as "disconnected"."""
        if isinstance(data, str):
            with open(data, "rb") as f:
                data = f.read()
        self._start(200, content_type, len(data), headers, None)
        sent = 0
        while sent < len(data):
            self._write(data[sent:sent + chunk])
            sent += chunk
            if sent < len(data):
                time.sleep(delay)
        self.log(sent=len(data))

    def send_chunked(self, data, content_type="text/html; charset=utf-8", chunk=1 << 20):
        """Serves bytes without announcing their length (chunked transfer encoding)."""
        self._start_chunked(content_type)
        for start in range(0, len(data), chunk):
            piece = data[start:start + chunk]
            self._write(b"%x\r\n" % len(piece) + piece + b"\r\n")
        self._write(b"0\r\n\r\n")

    def send_endless(self, content_type="text/html; charset=utf-8", chunk=1 << 20):
        """Serves a body without its length that never ends, until the client goes away."""
        self._start_chunked(content_type)
        piece = b"%x\r\n" % chunk + b"a" * chunk + b"\r\n"
        while True:
            self._write(piece)

    def stall(self, seconds):
        """Sends the headers and a few bytes of a longer body, then nothing more until
        the client goes away or the seconds have passed; then closes the connection."""
        self._start(200, "text/html; charset=utf-8", 1000, None, None)
        self._write(b"<html>")
        deadline = time.monotonic() + seconds
        conn = self._h.connection
        while time.monotonic() < deadline:
            ready, _, _ = select.select([conn], [], [], 1.0)
            if ready:
                try:
                    if not conn.recv(1):
                        break
                except (ssl.SSLError, OSError):
                    break
        self.log(stalled=round(seconds - max(0.0, deadline - time.monotonic())))
        self._h.close_connection = True

    def hold(self, name, timeout=30.0):
        """Waits until the test releases `name` (FakeSite::Release); True when released."""
        released = self._h.server.app.hold_event(name).wait(timeout)
        self.log(held=name, released=released)
        return released

    def _start_chunked(self, content_type):
        self.status = 200
        h = self._h
        try:
            h.send_response(200)
            h.send_header("Content-Type", content_type)
            h.send_header("Transfer-Encoding", "chunked")
            h.end_headers()
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError) as e:
            raise ClientGone() from e

    def _start(self, status, content_type, length, headers, cookies):
        self.status = status
        h = self._h
        try:
            h.send_response(status)
            h.send_header("Content-Type", content_type)
            h.send_header("Content-Length", str(length))
            for k, v in (headers or {}).items():
                h.send_header(k, v)
            for k, v in (cookies or {}).items():
                h.send_header("Set-Cookie", "%s=%s; Path=/" % (k, v))
            h.end_headers()
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError) as e:
            raise ClientGone() from e

    def _write(self, data):
        if self.method == "HEAD":
            return
        try:
            self._h.wfile.write(data)
            self._h.wfile.flush()
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError) as e:
            raise ClientGone() from e


def parse_cookies(header):
    cookies = {}
    for part in header.split(";"):
        if "=" in part:
            k, v = part.split("=", 1)
            cookies[k.strip()] = v.strip()
    return cookies


class Log:
    def __init__(self, path):
        self.path = path
        self.lock = threading.Lock()
        self.count = 0

    def next_id(self):
        with self.lock:
            self.count += 1
            return self.count

    def write(self, entry):
        line = json.dumps(entry, ensure_ascii=False) + "\n"
        with self.lock, open(self.path, "a", encoding="utf-8") as f:
            f.write(line)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "FakeSite/1.0"

    def log_message(self, fmt, *args):
        pass

    def do_CONNECT(self):
        # A proxy tunnel into our own ports, whatever host was asked for: port 80 and
        # our HTTP port lead to the HTTP server, anything else to the HTTPS server.
        self.server.log.write({"id": self.server.log.next_id(), "method": "CONNECT", "host": self.path,
                               "proxy": True, "proxy_auth": self.headers.get("Proxy-Authorization", ""),
                               "done": True})
        ports = self.server.ports
        port = self.path.rpartition(":")[2]
        target = ports["http"] if port in ("80", str(ports["http"])) else ports["https"]
        try:
            upstream = socket.create_connection(("127.0.0.1", target))
        except OSError:
            self.send_error(502)
            return
        tunnel_port = upstream.getsockname()[1]
        TUNNELS.add(tunnel_port)
        self.send_response(200, "Connection Established")
        self.end_headers()
        self.wfile.flush()
        try:
            pipe_both_ways(self.connection, upstream)
        finally:
            TUNNELS.discard(tunnel_port)
        self.close_connection = True

    def handle_any(self):
        target = self.path
        proxied = target.startswith(("http://", "https://")) or self.client_address[1] in TUNNELS
        if target.startswith(("http://", "https://")):
            parts = urllib.parse.urlsplit(target)
            host, path, query = parts.hostname or "", parts.path or "/", parts.query
        else:
            host = (self.headers.get("Host") or "").lower()
            host = re.sub(r":\d+$", "", host)
            path, _, query = target.partition("?")
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length > 0 else b""
        app = self.server.app
        if path.startswith("/__control/"):
            self.control(path, query)
            return
        req = Request(self, host.lower(), path, query, body, proxied)
        entry = {
            "id": self.server.log.next_id(),
            "method": req.method, "host": req.host, "path": path, "query": query,
            "cookies": req.cookie_header, "referer": self.headers.get("Referer", ""),
            "agent": self.headers.get("User-Agent", ""), "body": req.text, "range": self.headers.get("Range", ""),
            "https": self.server.https, "proxy": proxied,
            "proxy_auth": self.headers.get("Proxy-Authorization", ""), "done": False,
        }
        self.server.log.write(entry)
        route = app.find(req.host, path)
        try:
            if route is None:
                req.log(unhandled=True)
                req.send("no fake site for %s%s\n" % (req.host, path), 404, "text/plain")
            else:
                route.handler(req)
                if req.status is None:
                    req.send("not found\n", 404, "text/plain")
        except ClientGone:
            req.log(disconnected=True)
            self.close_connection = True
        except Exception as e:  # a broken site module must show in the log, not hang the client
            req.log(error=repr(e))
            if req.status is None:
                try:
                    req.send("fake site error\n", 500, "text/plain")
                except ClientGone:
                    req.log(disconnected=True)
        entry.update({k: v for k, v in req.extras.items() if isinstance(v, (str, int, float, bool))})
        entry.update({"status": req.status or 0, "done": True})
        self.server.log.write(entry)

    def control(self, path, query):
        args = urllib.parse.parse_qs(query)
        if path == "/__control/release":
            for name in args.get("name", []):
                self.server.app.release(name)
        elif path == "/__control/set":
            name, value = args.get("name", [""])[0], args.get("value", [""])[0]
            if value:
                self.server.app.settings[name] = value
            else:
                self.server.app.settings.pop(name, None)
        body = b"ok\n"
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    do_GET = do_POST = do_HEAD = do_PUT = do_DELETE = handle_any


def pipe_both_ways(a, b):
    sockets = [a, b]
    try:
        while True:
            ready, _, _ = select.select(sockets, [], [], 60)
            if not ready:
                return
            for s in ready:
                data = s.recv(65536)
                if not data:
                    return
                (b if s is a else a).sendall(data)
    except OSError:
        return
    finally:
        b.close()


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, app, log, https, context=None):
        super().__init__(("127.0.0.1", 0), Handler)
        self.app, self.log, self.https, self.context = app, log, https, context
        self.ports = {}

    def get_request(self):
        sock, addr = super().get_request()
        if self.context is not None:
            sock = self.context.wrap_socket(sock, server_side=True, do_handshake_on_connect=False)
        return sock, addr

    def finish_request(self, request, client_address):
        if self.context is not None:
            try:
                request.do_handshake()
            except (ssl.SSLError, OSError):
                return
        super().finish_request(request, client_address)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--log")
    p.add_argument("--cert")
    p.add_argument("--key")
    p.add_argument("--hosts-header")
    p.add_argument("--list-hosts", action="store_true")
    p.add_argument("--exit-on-eof", action="store_true")
    a = p.parse_args()

    app = App(read_hosts_header(a.hosts_header))
    load_sites(app)
    if a.list_hosts:
        print("\n".join(app.all_hosts()))
        return

    log = Log(a.log)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(a.cert, a.key)
    http_server = Server(app, log, False)
    https_server = Server(app, log, True, context)
    ports = {"http": http_server.server_address[1], "https": https_server.server_address[1]}
    http_server.ports = https_server.ports = ports
    for s in (http_server, https_server):
        threading.Thread(target=s.serve_forever, daemon=True).start()
    print(json.dumps(ports), flush=True)
    try:
        if a.exit_on_eof:
            sys.stdin.buffer.read()
        else:
            threading.Event().wait()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
