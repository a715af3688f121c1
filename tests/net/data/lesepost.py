#!/usr/bin/python3
"""Reads a received message with Python's email module and prints what the
test checks, one name=value a line; the attachment's bytes go to OUT.

  lesepost.py MESSAGE.eml OUT"""
import email
import email.policy
import sys

with open(sys.argv[1], "rb") as f:
    m = email.message_from_binary_file(f, policy=email.policy.default)
print("fra=" + str(m["From"]))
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
