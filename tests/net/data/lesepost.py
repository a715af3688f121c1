#!/usr/bin/python3
"""Reads a received message with Python's email module and prints what the
test checks, one name=value a line; the attachment's bytes go to OUT.

  lesepost.py MESSAGE.eml OUT"""
import email
import email.policy
import sys

with open(sys.argv[1], "rb") as f:
    raa = f.read()
m = email.message_from_bytes(raa, policy=email.policy.default)
linjer = raa.split(b"\r\n")
print("lengste=" + str(max(len(l) for l in linjer)))
print("crlf=" + ("ja" if b"\n" not in b"".join(linjer) and b"\r" not in b"".join(linjer) else "nei"))
print("fra=" + str(m["From"]))
print("fra_navn=" + m["From"].addresses[0].display_name)
print("fra_adresse=" + m["From"].addresses[0].addr_spec)
print("til=" + str(m["To"]))
print("emne=" + str(m["Subject"]))
print("mime=" + str(m["MIME-Version"]))
print("dato=" + ("ja" if m["Date"] is not None else "nei"))
tekst = m.get_body(preferencelist=("plain",))
print("tekst=" + tekst.get_content().replace("\r\n", "\n").replace("\n", "|"))
for del_ in m.iter_attachments():
    print("vedlegg=" + str(del_.get_filename()))
    with open(sys.argv[2], "wb") as f:
        f.write(del_.get_payload(decode=True))
