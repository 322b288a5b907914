/*
 * Checks RIB text in two passes. tokens_of splits it into words, quoted strings, numbers and
 * brackets, and stops at the first text it cannot read. read_rib then checks bracket balance over
 * all tokens and walks the words as requests, counting each one, tracking attribute and world
 * depth, and checking the point counts of the geometric requests against their lists. Problems are
 * collected as text in the report rather than thrown, so one malformed file can give many errors.
 */
#pragma once
// A strict reader of the RIB the exporters write: tokens, balanced blocks and
// brackets, and the counts inside each geometric request. Anything it cannot
// account for is an error in the report.

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

// An empty errors list means the text passed every check.
struct rib_report {
    std::vector<std::string> errors;
    std::map<std::string, int> requests;  // how often each request appears
    int deepest_attribute_block = 0;
    // Every "P" point of every request, in order.
    std::vector<float> points;
};


namespace rib_reading {

// value is only filled in for number tokens, and text holds a string's contents without its
// quotes.
struct token {
    enum kind_t { word, string, number, open, close } kind;
    std::string text;
    double value = 0;
};

inline std::vector<token> tokens_of(const std::string& text, std::vector<std::string>& errors)
{
    std::vector<token> out;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
        } else if (c == '#') {
            while (i < text.size() && text[i] != '\n')
                ++i;
        } else if (c == '[' || c == ']') {
            out.push_back({c == '[' ? token::open : token::close, std::string(1, c)});
            ++i;
        } else if (c == '"') {
            // A string must close on the same line. A newline before the closing quote counts as
            // unterminated, and tokenising stops there.
            const size_t end = text.find('"', i + 1);
            if (end == std::string::npos || text.find('\n', i) < end) {
                errors.push_back("unterminated string");
                return out;
            }
            out.push_back({token::string, text.substr(i + 1, end - i - 1)});
            i = end + 1;
        } else if (c == '-' || c == '.' || (c >= '0' && c <= '9')) {
            char* end = nullptr;
            const double v = std::strtod(text.c_str() + i, &end);
            const size_t used = size_t(end - (text.c_str() + i));
            if (used == 0) {
                errors.push_back("bad number at " + std::to_string(i));
                return out;
            }
            token t{token::number, text.substr(i, used)};
            t.value = v;
            out.push_back(t);
            i += used;
        } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            size_t end = i;
            while (end < text.size() && ((text[end] >= 'A' && text[end] <= 'Z') || (text[end] >= 'a' && text[end] <= 'z')))
                ++end;
            out.push_back({token::word, text.substr(i, end - i)});
            i = end;
        } else {
            errors.push_back(std::string("stray character ") + c);
            return out;
        }
    }
    return out;
}

// The numbers of a bracketed list at position i (which must be '['); i ends past ']'.
inline bool numbers_in_brackets(const std::vector<token>& t, size_t& i, std::vector<double>& out)
{
    // Reading stops at the first token that is not a number, and that token must be ']'. So [1 2
    // "a"] fails, with i left on the string.
    if (i >= t.size() || t[i].kind != token::open)
        return false;
    for (++i; i < t.size() && t[i].kind == token::number; ++i)
        out.push_back(t[i].value);
    if (i >= t.size() || t[i].kind != token::close)
        return false;
    ++i;
    return true;
}

// Accepts only non-negative whole values: 3.0 passes, while 2.5 and -1 fail.
inline bool is_whole(double v)
{
    return v >= 0 && double(long(v)) == v;
}

}  // namespace rib_reading

inline rib_report read_rib(const std::string& text)
{
    using namespace rib_reading;
    rib_report report;
    std::vector<std::string>& errors = report.errors;
    const std::vector<token> t = tokens_of(text, errors);

    // The running count may only be 0 or 1. Each token seen while the count is outside that range
    // adds another error, so one nested list can be reported several times.
    int brackets = 0;
    for (const token& k : t) {
        brackets += k.kind == token::open ? 1 : k.kind == token::close ? -1 : 0;
        if (brackets < 0 || brackets > 1)
            errors.push_back("brackets unbalanced or nested");
    }
    if (brackets != 0)
        errors.push_back("a bracket left open");

    int depth = 0, world = 0;
    for (size_t i = 0; i < t.size();) {
        // Tokens that do not follow a checked request, such as the parameters of unchecked
        // requests, are stepped over one at a time.
        if (t[i].kind != token::word) {
            ++i;
            continue;
        }
        const std::string request = t[i].text;
        ++report.requests[request];
        ++i;
        // Expects the quoted name and then a bracketed number list. A count that is not a multiple
        // of three is reported, but the lambda still returns true and the points are kept.
        auto points = [&](size_t& at, std::vector<double>& p, const char* name) {
            if (at >= t.size() || t[at].kind != token::string || t[at].text != name) {
                errors.push_back(request + ": no " + name);
                return false;
            }
            ++at;
            if (!numbers_in_brackets(t, at, p)) {
                errors.push_back(request + ": bad " + name + " list");
                return false;
            }
            if (p.size() % 3 != 0)
                errors.push_back(request + ": " + name + " not in threes");
            return true;
        };
        if (request == "AttributeBegin") {
            if (++depth > report.deepest_attribute_block)
                report.deepest_attribute_block = depth;
        } else if (request == "AttributeEnd") {
            // depth stays negative after an unmatched end, so the open-block check at the end also
            // fires.
            if (--depth < 0)
                errors.push_back("AttributeEnd without a begin");
        } else if (request == "WorldBegin") {
            ++world;
        } else if (request == "WorldEnd") {
            // Fails if there are more ends than begins, or if an attribute block is still open.
            if (--world < 0 || depth != 0)
                errors.push_back("WorldEnd out of place");
        } else if (request == "GeneralPolygon") {
            // loops gives the vertex count of each loop. With [4 3], it needs 7 points, that is 21
            // numbers after "P". A bad count adds 0 to the sum, so the totals check usually fails
            // as well. On a parse failure, continue resumes from wherever i stopped.
            std::vector<double> loops, p;
            if (!numbers_in_brackets(t, i, loops) || !points(i, p, "P"))
                continue;
            double sum = 0;
            for (double n : loops)
                sum += is_whole(n) && n >= 3 ? n : (errors.push_back("GeneralPolygon: bad loop size"), 0);
            if (sum * 3 != double(p.size()))
                errors.push_back("GeneralPolygon: loop sizes and points differ");
            report.points.insert(report.points.end(), p.begin(), p.end());
        } else if (request == "PointsPolygons") {
            // Example: sizes [3 3] need 6 corners. With a P list of 12 numbers (4 points), every
            // corner must be a whole index from 0 to 3.
            std::vector<double> sizes, corners, p, n;
            if (!numbers_in_brackets(t, i, sizes) || !numbers_in_brackets(t, i, corners) || !points(i, p, "P"))
                continue;
            double sum = 0;
            for (double s : sizes)
                sum += s;
            if (sum != double(corners.size()))
                errors.push_back("PointsPolygons: corner sum differs");
            for (double c : corners)
                if (!is_whole(c) || c >= double(p.size() / 3))
                    errors.push_back("PointsPolygons: corner index out of range");
            // Normals are optional, but when present they need exactly as many numbers as P.
            if (i < t.size() && t[i].kind == token::string && t[i].text == "N") {
                points(i, n, "N");
                if (n.size() != p.size())
                    errors.push_back("PointsPolygons: normals and points differ");
            }
            report.points.insert(report.points.end(), p.begin(), p.end());
        } else if (request == "PatchMesh") {
            std::vector<double> p;
            // The header is expected as a type string, nu, a u wrap, nv and a v wrap. Only the two
            // wraps are checked by name, and the type string is not.
            if (i + 5 > t.size() || t[i].kind != token::string || t[i + 1].kind != token::number ||
                t[i + 2].kind != token::string || t[i + 3].kind != token::number || t[i + 4].kind != token::string) {
                errors.push_back("PatchMesh: bad header");
                continue;
            }
            const double nu = t[i + 1].value, nv = t[i + 3].value;
            for (size_t w : {i + 2, i + 4})
                if (t[w].text != "periodic" && t[w].text != "nonperiodic")
                    errors.push_back("PatchMesh: bad wrap");
            i += 5;
            if (!points(i, p, "P"))
                continue;
            // Example: a 4 by 4 mesh needs 4 × 4 × 3 = 48 numbers.
            if (nu * nv * 3 != double(p.size()))
                errors.push_back("PatchMesh: nu x nv x 3 differs from the points");
            report.points.insert(report.points.end(), p.begin(), p.end());
        }
    }
    // Blocks still open at the end of the text are reported only once, here.
    if (depth != 0)
        errors.push_back("an attribute block left open");
    if (world != 0)
        errors.push_back("the world block left open");
    return report;
}
