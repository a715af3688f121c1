#!/usr/bin/python3
"""An SMTP server on 127.0.0.1 for the e-mail tests (Debian's aiosmtpd).

  smtptjener.py FOLDER [--auth USER:PASSWORD]

Every message received is written to FOLDER/melding-N.eml with its envelope
in FOLDER/melding-N.env (sender, then one recipient a line). With --auth the
server demands a login (PLAIN or LOGIN, without TLS). Prints its port on the
first line of standard output and runs until it is stopped."""
import asyncio
import warnings
warnings.simplefilter("ignore")
import socket
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult

mappe = sys.argv[1]
bruker = None
if len(sys.argv) > 3 and sys.argv[2] == "--auth":
    bruker = sys.argv[3].split(":", 1)


class Mottak:
    def __init__(self):
        self.n = 0

    async def handle_DATA(self, server, session, envelope):
        self.n += 1
        with open(f"{mappe}/melding-{self.n}.eml", "wb") as f:
            f.write(envelope.original_content)
        with open(f"{mappe}/melding-{self.n}.env", "w", encoding="utf-8") as f:
            f.write(envelope.mail_from + "\n")
            for r in envelope.rcpt_tos:
                f.write(r + "\n")
        return "250 Motatt"


def sjekk(server, session, envelope, mechanism, data):
    ok = bruker is not None and data.login.decode() == bruker[0] and data.password.decode() == bruker[1]
    # Not handled: the server itself answers 535 on a refused login.
    return AuthResult(success=ok, handled=False)


s = socket.socket()
s.bind(("127.0.0.1", 0))
port = s.getsockname()[1]
s.close()
c = Controller(Mottak(), hostname="127.0.0.1", port=port,
               authenticator=sjekk if bruker else None,
               auth_required=bool(bruker), auth_require_tls=False)
c.start()
print(port, flush=True)
try:
    asyncio.get_event_loop().run_until_complete(asyncio.sleep(3600))
except BaseException:
    pass
c.stop()
