#!/bin/sh
# Writes verdicts.txt: what libxml2 (xmllint --noout) says of each document.
# ok: well-formed; ns-error: well-formed but breaks namespace rules;
# malformed: not well-formed.
cd "$(dirname "$0")" || exit 1
for f in *.xml; do
  out=$(xmllint --noout "$f" 2>&1)
  if [ $? -ne 0 ]; then v=malformed
  elif printf '%s' "$out" | grep -q "namespace error"; then v=ns-error
  else v=ok; fi
  echo "${f%.xml} $v"
done > verdicts.txt
