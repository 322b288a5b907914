/*
 * Plane, area, centroid and inside tests for polygons, distances and crossings of segments, Bezier
 * handles and length tables, key-frame handles, and parameters within quadrilaterals. Most
 * functions stand alone. centroid uses polygon_plane only to sign its weights. segment_crossing
 * flattens its points and hands them to scissor_intersection. bezier_parameter_at_length reads the
 * table that bezier_length_table fills. Tolerances are geometric_zero scaled by the size of the
 * input.
 */
#include "foundation/geometry.h"

#include <cmath>

#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "foundation/math_constants.h"
#include "foundation/matrix_builders.h"
#include "foundation/value_vector.h"

// Polygons

vec3 newell_normal(int count, const vec3* points)
{
    // The sum is not normalized; its length is twice the area. For the square
    // (0,0),(1,0),(1,1),(0,1) the result is (0,0,2).
    vec3 sum(0, 0, 0);
    for (int i = 0; i < count; ++i) {
        const vec3& a = points[i];
        const vec3& b = points[(i + 1) % count];
        sum.x += (a.y - b.y) * (a.z + b.z);
        sum.y += (a.z - b.z) * (a.x + b.x);
        sum.z += (a.x - b.x) * (a.y + b.y);
    }
    return sum;
}

bool polygon_plane(int count, const vec3* points, double plane[4], bool* planar, float* area)
{
    auto set_zero = [plane] { plane[0] = plane[1] = plane[2] = plane[3] = 0.0; };
    // A triangle with a repeated corner gives a zero plane, and neither planar nor area is
    // written.
    if (count == 3 && (points[0] == points[1] || points[1] == points[2] || points[0] == points[2])) {
        set_zero();
        return false;
    }
    double nx = 0, ny = 0, nz = 0;
    // With count 0 the box stays at zero, so n and e are both 0 and the zero-plane branch is
    // taken.
    vec3 low = count > 0 ? points[0] : vec3{}, high = low;
    for (int i = 0; i < count; ++i) {
        // The previous point wraps to the last one, so each edge is summed once; the sums are in
        // double.
        const vec3& p = points[i == 0 ? count - 1 : i - 1];
        const vec3& q = points[i];
        nx += (double(p.y) - q.y) * (double(p.z) + q.z);
        ny += (double(p.z) - q.z) * (double(p.x) + q.x);
        nz += (double(p.x) - q.x) * (double(p.y) + q.y);
        for (int k = 0; k < 3; ++k) {
            if (q[k] < low[k])
                low[k] = q[k];
            if (q[k] > high[k])
                high[k] = q[k];
        }
    }
    // The tolerance grows with the sum of the bounding box's extents, so it scales with the
    // polygon.
    double e = geometric_zero * (double(high.x - low.x) + double(high.y - low.y) + double(high.z - low.z));
    double n = std::sqrt(nx * nx + ny * ny + nz * nz);
    // The Newell vector's length is twice the area, so half of it is written, even for a
    // degenerate polygon.
    if (area)
        *area = static_cast<float>(n / 2);
    // n is area-like and e is a length, hence e squared; the negated test also takes a NaN n to
    // the degenerate branch.
    if (!(e * e < n)) {
        set_zero();
        if (planar)
            *planar = true;
        return false;
    }
    plane[0] = nx / n;
    plane[1] = ny / n;
    plane[2] = nz / n;
    // The constant term puts the first point on the plane.
    plane[3] = -(plane[0] * points[0].x + plane[1] * points[0].y + plane[2] * points[0].z);
    if (planar) {
        *planar = true;
        for (int i = 0; i < count; ++i) {
            double distance =
                plane[0] * points[i].x + plane[1] * points[i].y + plane[2] * points[i].z + plane[3];
            if (distance * distance > e * e) {
                *planar = false;
                break;
            }
        }
    }
    return true;
}

float polygon_area_2d(int count, const vec2* points)
{
    float sum = 0.0f;
    for (int i = 0; i < count; ++i) {
        const vec2& p = points[i == 0 ? count - 1 : i - 1];
        const vec2& q = points[i];
        sum += (p.x - q.x) * (q.y + p.y);
    }
    return sum * 0.5f;
}

vec3 centroid(int count, const vec3* points)
{
    if (count <= 0)
        throw zolve_error(414, "geometry", 208);
    if (count == 1)
        return points[0];
    if (count == 2)
        return (points[0] + points[1]) * 0.5f;
    if (count == 3)
        return (points[0] + points[1] + points[2]) * 0.33333334f;

    double plane[4];
    // The plane only decides the sign of each fan weight; with a zero plane no dot product is
    // below 0, so every weight stays positive.
    polygon_plane(count, points, plane);
    vec3 normal;
    normal.set_from_doubles(plane[0], plane[1], plane[2]);
    vec3 mean;
    for (int i = 0; i < count; ++i)
        mean += points[i];
    mean *= 1.0f / static_cast<float>(count);

    vec3 weighted;
    float total = 0.0f;
    for (int i = 0; i < count; ++i) {
        const vec3& p = points[i];
        const vec3& q = points[i + 1 == count ? 0 : i + 1];
        // The fan uses triangles (mean, p, q): the cross length is twice each triangle's area, its
        // centroid is (p+mean+q)/3, and triangles folded against the normal count negatively.
        vec3 c = (p - mean).cross(q - mean);
        float w = vec3_length(c);
        if (vec3_dot(normal, c) < 0.0f)
            w = -w;
        weighted += (p + mean + q).divided(3.0f) * w;
        total += w;
    }
    // Weights that cancel (collinear points, a figure of eight) would divide by 0.
    if (total == 0.0f)
        return mean;
    return weighted.divided(total);
}

bool point_in_polygon_2d(const vec2& point, int count, const vec2* points)
{
    const float x = point.x, y = point.y;
    bool inside = false;
    for (int i = 0; i < count; ++i) {
        const vec2& p = points[i];
        const vec2& q = points[i + 1 == count ? 0 : i + 1];
        // Each edge counts once when it spans x half-open, so a corner shared by two edges is not
        // counted twice. Either test holds when the edge lies above the point, so crossings are
        // counted along +y.
        if (p.x < x && x <= q.x) {
            if ((x - q.x) * (p.y - q.y) < (p.x - q.x) * (y - q.y))
                inside = !inside;
        } else if (q.x < x && x <= p.x) {
            if ((x - q.x) * (p.y - q.y) > (p.x - q.x) * (y - q.y))
                inside = !inside;
        }
    }
    return inside;
}

int dominant_axis(double x, double y, double z)
{
    x = std::fabs(x);
    y = std::fabs(y);
    z = std::fabs(z);
    // Ties go to the later axis: (1,1,0) gives 1, and (1,1,1) gives 2.
    if (y < x)
        return z < x ? 0 : 2;
    return z < y ? 1 : 2;
}

// Segments

float point_segment_distance_squared(const vec3& a, const vec3& b, const vec3& p, float* overshoot)
{
    vec3 d = b - a;
    vec3 u = d;
    vec3_normalize(u);
    // A positive o means the point projects before a, by o along the segment. For a=(0,0,0),
    // b=(2,0,0), p=(-1,1,0), o is 1 and the result is 2.
    float o = vec3_dot(a - p, u);
    if (o > 0.0f) {
        if (overshoot)
            *overshoot = o;
        vec3 to_a = p - a;
        return vec3_length_squared(to_a);
    }
    o = vec3_dot(p - b, u);
    if (o > 0.0f) {
        if (overshoot)
            *overshoot = o;
        vec3 to_b = p - b;
        return vec3_length_squared(to_b);
    }
    if (overshoot)
        *overshoot = 0.0f;
    float length_squared = vec3_length_squared(d);
    vec3 to_a = p - a;
    // A segment of zero length is its point; dividing by its length would give NaN.
    if (length_squared == 0.0f)
        return vec3_length_squared(to_a);
    // |d × (p−a)|² / |d|² is the squared distance from the line through a and b.
    return cross_length_squared(d, to_a) / length_squared;
}

namespace {

float cross_2d(const vec3& a, const vec3& b)
{
    return a.x * b.y - a.y * b.x;
}

}  // namespace

bool scissor_intersection(const vec3* apex, const vec3& p, const vec3& q, const vec3& r, const vec3& s,
                          float& t_out, float& fraction_out)
{
    float t, fraction;
    if (apex) {
        const vec3 triangle[3] = {*apex, r, s};
        double plane[4];
        polygon_plane(3, triangle, plane);
        // Signed distances from the plane through apex, r and s; p and q must be on opposite sides
        // or on the plane.
        double dp = plane[0] * p.x + plane[1] * p.y + plane[2] * p.z + plane[3];
        double dq = plane[0] * q.x + plane[1] * q.y + plane[2] * q.z + plane[3];
        if (!((dp <= 0 && dq >= 0) || (dp >= 0 && dq <= 0)))
            return false;
        // The line pq meets the plane at t; when dp and dq are both 0 this is 0/0, and the NaN
        // check at the end refuses it.
        t = static_cast<float>(std::fabs(dp) / (std::fabs(dp) + std::fabs(dq)));
        if (t < 0.0f)
            t = 0.0f;
        if (t > 1.0f)
            t = 1.0f;
        vec3 x = p * (1.0f - t) + q * t;
        vec3 xd = (x - *apex).normalized();
        vec3 rd = (r - *apex).normalized();
        vec3 sd = (s - *apex).normalized();
        vec3 rs = rd.cross(sd), rx = rd.cross(xd), xs = xd.cross(sd);
        // The crossing point's direction must lie between r's and s's as seen from apex.
        if (vec3_dot(rs, rx) < 0.0f || vec3_dot(rs, xs) < 0.0f)
            return false;
        float lrx = vec3_length(rx), lxs = vec3_length(xs);
        // The ratio of the sines of the angles to r and to s places the crossing between them.
        fraction = lrx / (lrx + lxs);
    } else {
        const vec3 pq = q - p;
        float c1 = cross_2d(r - p, pq);
        float c2 = cross_2d(pq, s - p);
        // c1 and c2 share a sign, or one is 0, only when r and s lie on opposite sides of line pq.
        // For p=(0,0), q=(2,0), r=(1,-1), s=(1,1), c1 = c2 = 2, so fraction is 0.5, and c3 = c4 =
        // 2, so t is 0.5.
        if (!(c1 * c2 >= 0.0f))
            return false;
        float k = std::fabs(c1) + std::fabs(c2);
        fraction = std::fabs(c1) / k;
        float c3 = cross_2d(s - r, p - r);
        float c4 = cross_2d(q - r, s - r);
        // p and q must be on opposite sides of line rs, allowing a small overlap scaled by k.
        if (!(c3 * c4 >= -(k * geometric_zero)))
            return false;
        t = std::fabs(c3) / (std::fabs(c3) + std::fabs(c4));
    }
    t_out = t;
    fraction_out = fraction;
    return !std::isnan(t) && !std::isnan(fraction);
}

bool segment_crossing(const vec3* direction, const vec3& p, const vec3& q, const vec3& r, const vec3& s,
                      float& along_piece, float& along_line)
{
    if (direction == nullptr)
        return scissor_intersection(nullptr, p, q, r, s, along_piece, along_line);
    // Into a frame whose x and y span the plane across the direction.
    const vec3 w = direction->normalized();
    if (!(vec3_length(w) > 0.0f))
        return false;
    // The helper axis is kept away from w so that the cross product is not near zero; u and v then
    // span the plane across the direction.
    const vec3 helper = std::fabs(w.x) < 0.9f ? vec3(1.0f, 0.0f, 0.0f) : vec3(0.0f, 1.0f, 0.0f);
    const vec3 u = helper.cross(w).normalized();
    const vec3 v = w.cross(u);
    auto flat = [&](const vec3& a) { return vec3(vec3_dot(a, u), vec3_dot(a, v), 0.0f); };
    return scissor_intersection(nullptr, flat(p), flat(q), flat(r), flat(s), along_piece, along_line);
}

// Bezier handles

void auto_handles(const vec3& previous, const vec3& point, const vec3& next, vec3& in_handle,
                  vec3& out_handle)
{
    vec3 a = previous - point;
    vec3 b = next - point;
    float la = vec3_normalize(a);
    float lb = vec3_normalize(b);
    // A neighbour 10000 times nearer than the other is dropped as coinciding with the point.
    if (lb * 0.0001f >= la) {
        a = vec3{};
        la = 0.0f;
    } else if (lb <= la * 0.0001f) {
        b = vec3{};
        lb = 0.0f;
    }
    vec3 tangent;
    // The nearer neighbour's direction keeps weight 1, and the farther one is scaled down by the
    // ratio of the lengths.
    if (la < lb)
        tangent = b * (la / lb) - a;
    else if (la > lb)
        tangent = b - a * (lb / la);
    else
        tangent = b - a;
    vec3_normalize(tangent);
    const float root_2 = std::sqrt(2.0f);
    const float sine_factor = (4.0f / 3.0f) * (root_2 - 1.0f) / root_2 - 1.0f / 3.0f;
    // The cross length is the sine of the angle between the two directions: k is 1/3 for a
    // straight run and about 0.39 at a right angle. Each handle is k times its neighbour's
    // distance along the tangent.
    float k = 1.0f / 3.0f + cross_length(a, b) * sine_factor;
    in_handle = point - tangent * (k * la);
    out_handle = point + tangent * (k * lb);
}

namespace {

vec3 mirror_along(const vec3& a, const vec3& point, const vec3& b, vec3 direction)
{
    vec3_normalize(direction);
    // Scaling by −1 along a−b about the midpoint reflects the point across the plane that bisects
    // a and b.
    return transform_point(point, directional_scaling_matrix((a + b) * 0.5f, direction, -1.0f));
}

}  // namespace

vec3 mirror_across_bisector(const vec3& a, const vec3& point, const vec3& b)
{
    return mirror_along(a, point, b, b - a);
}

vec3 mirror_across_bisector_reversed(const vec3& a, const vec3& point, const vec3& b)
{
    return mirror_along(a, point, b, a - b);
}

// Bezier length table

namespace {

void measure_pieces(const vec3& a, const vec3& b, const vec3& c, const vec3& d, int depth, float*& out)
{
    if (depth == 0) {
        *out++ = vec3_distance(a, b) + vec3_distance(c, d);
        return;
    }
    // de Casteljau halving at 1/2, left half first.
    vec3 ab = (a + b) * 0.5f, bc = (b + c) * 0.5f, cd = (c + d) * 0.5f;
    vec3 abc = (ab + bc) * 0.5f, bcd = (bc + cd) * 0.5f;
    vec3 middle = (abc + bcd) * 0.5f;
    measure_pieces(a, ab, abc, middle, depth - 1, out);
    measure_pieces(middle, bcd, cd, d, depth - 1, out);
}

}  // namespace

void bezier_length_table(const vec3& p0, const vec3& p1, const vec3& p2, const vec3& p3,
                         float table[bezier_length_table_size])
{
    float* out = table;
    measure_pieces(p0, p1, p2, p3, 5, out);
    // After the running sum, table[i] is the measure from the start to the end of piece i.
    for (int i = 1; i < bezier_length_table_size; ++i)
        table[i] += table[i - 1];
}

float bezier_parameter_at_length(float s, const float table[bezier_length_table_size])
{
    if (!(table[bezier_length_table_size - 1] > 0.0f))
        return 0.0f;
    // Before the start: 0, where a first piece of measure 0 would divide by 0.
    if (s <= 0.0f)
        return 0.0f;
    // Within the first piece the parameter grows linearly from 0.
    if (s <= table[0])
        return (s / table[0]) / bezier_length_table_size;
    for (int i = 1; i < bezier_length_table_size; ++i)
        if (s <= table[i])
            return (static_cast<float>(i) + (s - table[i - 1]) / (table[i] - table[i - 1])) /
                   bezier_length_table_size;
    return 1.0f;
}

// Key handles

namespace {

// Whether x goes past the target in the target's direction.
bool passes(float x, float target)
{
    return target > 0.0f ? x > target : x < target;
}

}  // namespace

void scalar_key_handles(float a, float b, float c, float d, float e, float& in_handle, float& out_handle)
{
    // A value that is not strictly between its neighbours gets flat handles; a == b would divide
    // by 0.
    if ((c <= d && d >= e) || (c >= d && d <= e) || a == b) {
        in_handle = out_handle = d;
        return;
    }
    float k = (e - c) / 3.0f;
    // For a=-1, b=1, c=0, d=1, e=2: k is 2/3, A is -1/3 and B is 1/3, neither limit applies, and
    // the handles are 2/3 and 4/3.
    float A = k * a / (b - a);
    float B = k * b / (b - a);
    // Both handles are scaled down together so that 1.5 times a handle never passes the step to
    // that neighbour.
    if (passes(1.5f * B, e - d)) {
        float f = (2.0f / 3.0f) * (e - d) / B;
        A *= f;
        B *= f;
    }
    if (passes(1.5f * A, c - d)) {
        float f = (2.0f / 3.0f) * (c - d) / A;
        A *= f;
        B *= f;
    }
    in_handle = d + A;
    out_handle = d + B;
}

void value_vector_key_handles(float a, float b, const value_vector& previous, const value_vector& current,
                              const value_vector& next, value_vector& in_handle, value_vector& out_handle)
{
    in_handle.count = out_handle.count = previous.count;
    // A count read from a document could be out of range; never index past the three values.
    int n = previous.count < 0 ? 0 : previous.count > 3 ? 3 : previous.count;
    for (int i = 0; i < n; ++i)
        scalar_key_handles(a, b, previous.values[i], current.values[i], next.values[i], in_handle.values[i],
                           out_handle.values[i]);
}

// Quadrilaterals

vec2 quad_parameters(const vec3 corners[4], const float measures[4])
{
    float l[4];
    float longest = 0.0f;
    for (int i = 0; i < 4; ++i) {
        // Edge i runs from corner i to corner i+1, and &3 wraps the last edge to corner 0.
        l[i] = vec3_distance(corners[i], corners[(i + 1) & 3]);
        if (l[i] > longest)
            longest = l[i];
    }
    const float tolerance = longest * geometric_zero;
    const float w0 = measures[0], w1 = measures[1], w2 = measures[2], w3 = measures[3];
    // When an edge collapses to a point, the measures are used as they are, without dividing by
    // edge lengths.
    if (l[1] < tolerance)
        return {w0 / (w0 + w2), w3 / (w0 + w3 + w2)};
    if (l[2] < tolerance)
        return {w0 / (w0 + w3 + w1), w3 / (w3 + w1)};
    if (l[3] < tolerance)
        return {w0 / (w0 + w2), 1.0f - w1 / (w0 + w1 + w2)};
    // Otherwise each measure is divided by its edge's length: u comes from edges 0 and 2, and v
    // from edges 3 and 1.
    float u0 = w0 / l[0], u2 = w2 / l[2];
    float v3 = w3 / l[3], v1 = w1 / l[1];
    return {u0 / (u0 + u2), v3 / (v3 + v1)};
}

namespace {

struct point_2d {
    double x, y;
};

double cross_2d(const point_2d& a, const point_2d& b)
{
    return a.x * b.y - a.y * b.x;
}

// u from v on the line h = u (e + g v) + v f, through the larger component.
double bilinear_u(const point_2d& h, const point_2d& e, const point_2d& f, const point_2d& g, double v)
{
    double dx = e.x + g.x * v, dy = e.y + g.y * v;
    // Dividing by the larger component of e + g v keeps the divisor away from zero.
    return std::fabs(dx) >= std::fabs(dy) ? (h.x - f.x * v) / dx : (h.y - f.y * v) / dy;
}

}  // namespace

vec2 quad_bilinear_parameters(const vec3 corners[4], const vec3& point, int dropped_axis)
{
    const int i = dropped_axis == 0 ? 1 : 0;
    // The two kept axes in order: dropped 0 keeps (1,2), dropped 1 keeps (0,2), dropped 2 keeps
    // (0,1).
    const int j = dropped_axis == 2 ? 1 : 2;
    auto flat = [i, j](const vec3& p) { return point_2d{p[i], p[j]}; };
    const point_2d a = flat(corners[0]), d = flat(corners[1]), c = flat(corners[2]), b = flat(corners[3]);
    const point_2d x = flat(point);
    // x = a + u e + v f + u v g, u running from p0 to p3 and v from p0 to p1.
    const point_2d e{b.x - a.x, b.y - a.y}, f{d.x - a.x, d.y - a.y};
    const point_2d g{a.x - b.x + c.x - d.x, a.y - b.y + c.y - d.y}, h{x.x - a.x, x.y - a.y};
    // Taking u out of h − v f = u (e + v g) with a cross product leaves k2 v² + k1 v + k0 = 0.
    const double k2 = cross_2d(g, f);
    const double k1 = cross_2d(e, f) + cross_2d(h, g);
    const double k0 = cross_2d(h, e);
    const double nan = std::nan("");
    double u, v;
    const double scale = std::fabs(cross_2d(e, f)) + std::fabs(cross_2d(g, f)) + std::fabs(cross_2d(e, g));
    // For the square (0,0),(0,1),(1,1),(1,0) and point (0.25,0.75), g is 0, so k2 is 0; k1 is 1
    // and k0 is −0.75, which give v = 0.75 and u = 0.25.
    if (std::fabs(k2) <= scale * 1e-9) {
        // Opposite edges parallel: the equation in v is linear.
        v = k1 != 0 ? -k0 / k1 : nan;
        u = bilinear_u(h, e, f, g, v);
    } else {
        double w = k1 * k1 - 4.0 * k0 * k2;
        // A negative discriminant means no real solution, and both parameters are NaN.
        if (w < 0)
            return {static_cast<float>(nan), static_cast<float>(nan)};
        w = std::sqrt(w);
        v = (-k1 - w) / (2.0 * k2);
        u = bilinear_u(h, e, f, g, v);
        // Of the two roots, the one inside the quadrilateral.
        const double margin = 1e-6;
        // When neither root lies inside within the margin, the first root is kept.
        if (!(u >= -margin && u <= 1 + margin && v >= -margin && v <= 1 + margin)) {
            double v2 = (-k1 + w) / (2.0 * k2);
            double u2 = bilinear_u(h, e, f, g, v2);
            if (u2 >= -margin && u2 <= 1 + margin && v2 >= -margin && v2 <= 1 + margin) {
                u = u2;
                v = v2;
            }
        }
    }
    return {static_cast<float>(u), static_cast<float>(v)};
}
