#!/usr/bin/env bash
# fetch in the Windows varnel-comets (under Wine) against the Linux build's, from an HTTP
# server on 127.0.0.1 that the build machine runs (Wine shares its loopback): the comet
# file written, or the refusal of a missing list, a web page and a closed port, byte for
# byte alike with their exit status. The in-process servers of fetch_test need OpenSSL,
# which the Windows build does not have.
#
# usage: fetch_with_host_server.sh LINUX-PROGRAM WINE-RUN WINDOWS-PROGRAM LIST
set -uo pipefail
linux="$(realpath "$1")" wine_run="$(realpath "$2")" windows="$(realpath "$3")" list="$(realpath "$4")"
work="$(mktemp -d)"
cd "$work"
mkdir site
cp "$list" site/Soft01Cmt.txt
printf '<!DOCTYPE html>\n<html><body>Moved</body></html>\n' >site/page.html
# The server takes a free port and says which.
python3 -u -c '
import http.server, sys, functools
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory="site")
server = http.server.HTTPServer(("127.0.0.1", 0), handler)
print(server.server_address[1], flush=True)
server.serve_forever()' >port 2>/dev/null &
server=$!
trap 'kill $server; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s port ] && break; sleep 0.1; done
port="$(cat port)"
# A port nothing listens on: taken and given back.
closed="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')"

differ=0
for url in "http://127.0.0.1:$port/Soft01Cmt.txt" "http://127.0.0.1:$port/missing.txt" \
  "http://127.0.0.1:$port/page.html" "http://127.0.0.1:$closed/Soft01Cmt.txt"; do
  for side in linux windows; do
    rm -rf "$side" && mkdir "$side"
    (
      cd "$side"
      if [ "$side" = linux ]; then
        "$linux" fetch --url "$url" out.vrnl >../$side.out 2>../$side.err
      else
        "$wine_run" "$windows" fetch --url "$url" out.vrnl >../$side.out 2>../$side.err
      fi
      echo "$?" >../$side.status
    )
  done
  for what in out err status; do
    if ! cmp -s linux.$what windows.$what; then
      echo "differs ($what) for $url:" >&2
      diff linux.$what windows.$what >&2
      differ=$((differ + 1))
    fi
  done
  diff -r linux windows >/dev/null || { echo "differs (file written) for $url" >&2; differ=$((differ + 1)); }
  echo "$url: exit $(cat linux.status) (Linux), $(cat windows.status) (Windows)"
done
[ "$differ" -eq 0 ]
