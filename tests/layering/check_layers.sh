#!/usr/bin/env bash
# Checks the source tree's layering: every include of another platform folder names a header of
# that folder's face (src/platform/faces.txt), and dependencies point one way:
#   app -> scenes -> game folders (play, menu, cameras, ads, services) -> content, progress -> platform
# The platform includes no game folder, scene or app, and of content only the engine-free
# line-format reader that the driver's scripts share with the level files; content and progress
# include no game folder or scene; game folders include no scene or app; scenes include no app.
# Prints one line per breach; exits 1 if there is any.
set -uo pipefail
root=${1:?usage: $0 SOURCE_ROOT}
cd "$root" || exit 2
grep -rnE '^#include "' src bench --include=*.h --include=*.cpp |
  awk -v faces=src/platform/faces.txt '
    BEGIN {
      while ((getline line < faces) > 0) {
        if (line ~ /^#/ || line !~ /:/) continue
        folder = substr(line, 1, index(line, ":") - 1)
        face[folder] = " " substr(line, index(line, ":") + 1) " "
      }
    }
    function breach(msg) { print where ": " msg; bad = 1 }
    {
      split($0, part, ":")
      file = part[1]
      target = $0; sub(/^[^"]*"/, "", target); sub(/".*$/, "", target)
      where = file ":" part[2] ": includes " target
      if (target ~ /^platform\/[^\/]+\/./) {
        split(target, t, "/"); folder = t[2]; header = substr(target, length("platform/" folder "/") + 1)
        if (index(file, "src/platform/" folder "/") != 1) {
          if (!(folder in face)) breach("folder " folder " has no face in src/platform/faces.txt")
          else if (index(face[folder], " " header " ") == 0) breach("not in the face of platform/" folder)
        }
      }
      if (file ~ /^src\/platform\//) {
        if (target ~ /^(play|menu|cameras|ads|services|scenes|app|progress)\// ||
            (target ~ /^content\// && target !~ /^content\/format\//))
          breach("the platform knows no game, content or scene")
      } else if (file ~ /^src\/(content|progress)\//) {
        if (target ~ /^(play|menu|cameras|ads|services|scenes|app)\//) breach("content needs no game or scene")
      } else if (file ~ /^src\/(play|menu|cameras|ads|services)\//) {
        if (target ~ /^(scenes|app)\//) breach("a game folder reaches no scene or app")
      } else if (file ~ /^src\/scenes\//) {
        if (target ~ /^app\//) breach("a scene reaches no app")
      }
    }
    END {
      if (bad) exit 1
      print "layering: every include keeps to the faces and the one-way order"
    }'
