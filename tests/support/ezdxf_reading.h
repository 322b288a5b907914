#pragma once
// A DXF file read back by another program: ezdxf's document reader and its
// audit (python3-ezdxf, installed by scripts/setup). Every test that writes
// a DXF file passes it through here.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// One line per entity of every block, the model space's among them:
// "<type> <layer>", a polyline followed by its kind ("POLYLINE polyface 1_Cube").
// A file ezdxf refuses, or whose audit finds errors, fails the test.
inline std::vector<std::string> read_with_ezdxf(const std::string& path)
{
    static const char script[] = "import sys, ezdxf\n"
                                 "doc = ezdxf.readfile(sys.argv[1])\n"
                                 "audit = doc.audit()\n"
                                 "for e in audit.errors: print('error', e.message)\n"
                                 "for layout in doc.blocks:\n"
                                 "  for e in layout:\n"
                                 "    kind = e.dxftype()\n"
                                 "    if kind == 'POLYLINE':\n"
                                 "      kind += ' polyface' if e.is_poly_face_mesh else ' mesh' if e.is_polygon_mesh"
                                 " else ' line'\n"
                                 "    print(kind, e.dxf.layer)\n";
    // The system's python: the one scripts/setup installs ezdxf for.
    const std::string command = "/usr/bin/python3 -c \"$ZOLVE_EZDXF_SCRIPT\" '" + path + "' 2>&1";
    setenv("ZOLVE_EZDXF_SCRIPT", script, 1);
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::vector<std::string> lines;
    if (!pipe) {
        ADD_FAILURE() << "cannot start python3";
        return lines;
    }
    std::string output;
    char chunk[512];
    while (size_t got = std::fread(chunk, 1, sizeof chunk, pipe.get()))
        output.append(chunk, got);
    const int status = pclose(pipe.release());
    EXPECT_EQ(status, 0) << "ezdxf refuses " << path << ":\n" << output;
    for (size_t start = 0, end; start < output.size(); start = end + 1) {
        end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        lines.push_back(output.substr(start, end - start));
        EXPECT_NE(lines.back().rfind("error", 0), 0u) << path << ": " << lines.back();
    }
    return lines;
}
