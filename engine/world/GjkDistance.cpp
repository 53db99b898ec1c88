/*
 * Finds the distance between two convex cores, and the closest point on each, by moving a simplex
 * of their difference A - B towards the origin. Each pass takes the support point opposite the
 * current closest point V, adds it, and lets the segment, triangle or tetrahedron solver cut the
 * simplex back to the part nearest the origin. The solvers share FSimplex::Keep, which sets
 * vertices and weights together; those weights later give the point on each core. A result of -1
 * means the cores touch or intersect.
 */
#include "CollisionCores.h"

#include <algorithm>
#include <cmath>

using namespace CollisionCores;

namespace
{

// One vertex of the difference A - B, with the points of A and B it came from.
struct FSimplexVertex
{
    FDVec W, A, B;
};

struct FSimplex
{
    FSimplexVertex V[4];
    double L[4] = {1.0, 0.0, 0.0, 0.0}; // barycentric weights of the closest point
    int32 N = 0;

    FDVec Closest() const
    {
        FDVec P;
        for (int32 I = 0; I < N; ++I)
            P = P + V[I].W * L[I];
        return P;
    }
    // Cuts the simplex to the listed vertices, in the listed order. Copies come first because an
    // entry may need a slot already overwritten: for the face 0, 3, 1, slot 1 receives vertex 3
    // before slot 2 receives vertex 1.
    void Keep(std::initializer_list<std::pair<int32, double>> Entries)
    {
        FSimplexVertex NewV[4];
        double NewL[4] = {};
        int32 Count = 0;
        for (const auto& [Index, Weight] : Entries)
        {
            NewV[Count] = V[Index];
            NewL[Count] = Weight;
            ++Count;
        }
        for (int32 I = 0; I < Count; ++I)
        {
            V[I] = NewV[I];
            L[I] = NewL[I];
        }
        N = Count;
    }
};

void SolveSegment(FSimplex& S, int32 IA, int32 IB)
{
    const FDVec& A = S.V[IA].W;
    const FDVec AB = S.V[IB].W - A;
    const double Len2 = AB.SizeSquared();
    if (Len2 <= 1e-24)
    {
        S.Keep({{IA, 1.0}});
        return;
    }
    // Parameter of the origin's projection onto the edge. For A = (-1, 1, 0) and AB = (4, 0, 0), T
    // = 4 / 16 = 0.25, so the weights are 0.75 and 0.25 and the closest point is (0, 1, 0).
    const double T = -A.Dot(AB) / Len2;
    if (T <= 0.0)
        S.Keep({{IA, 1.0}});
    else if (T >= 1.0)
        S.Keep({{IB, 1.0}});
    else
        S.Keep({{IA, 1.0 - T}, {IB, T}});
}

// Closest point of a triangle to the origin, by its Voronoi regions.
void SolveTriangle(FSimplex& S, int32 IA, int32 IB, int32 IC)
{
    const FDVec& A = S.V[IA].W;
    const FDVec& B = S.V[IB].W;
    const FDVec& C = S.V[IC].W;
    const FDVec AB = B - A, AC = C - A;
    const FDVec AP = -A;
    const double D1 = AB.Dot(AP), D2 = AC.Dot(AP);
    if (D1 <= 0.0 && D2 <= 0.0)
        return S.Keep({{IA, 1.0}});
    const FDVec BP = -B;
    const double D3 = AB.Dot(BP), D4 = AC.Dot(BP);
    if (D3 >= 0.0 && D4 <= D3)
        return S.Keep({{IB, 1.0}});
    // Up to scale, VC is C's barycentric weight; when it is not positive and the origin projects
    // between A and B, the edge AB is nearest. VB and VA serve the other two edges in the same
    // way.
    const double VC = D1 * D4 - D3 * D2;
    if (VC <= 0.0 && D1 >= 0.0 && D3 <= 0.0)
    {
        const double T = D1 / (D1 - D3);
        return S.Keep({{IA, 1.0 - T}, {IB, T}});
    }
    const FDVec CP = -C;
    const double D5 = AB.Dot(CP), D6 = AC.Dot(CP);
    if (D6 >= 0.0 && D5 <= D6)
        return S.Keep({{IC, 1.0}});
    const double VB = D5 * D2 - D1 * D6;
    if (VB <= 0.0 && D2 >= 0.0 && D6 <= 0.0)
    {
        const double T = D2 / (D2 - D6);
        return S.Keep({{IA, 1.0 - T}, {IC, T}});
    }
    const double VA = D3 * D6 - D5 * D4;
    if (VA <= 0.0 && (D4 - D3) >= 0.0 && (D5 - D6) >= 0.0)
    {
        const double T = (D4 - D3) / ((D4 - D3) + (D5 - D6));
        return S.Keep({{IB, 1.0 - T}, {IC, T}});
    }
    const double Sum = VA + VB + VC;
    // Sum is the squared length of AB x AC, so a value near zero means there is no usable area to
    // divide by.
    if (Sum <= 1e-30)
    {
        // Degenerate (flat) triangle: the best of its edges.
        FSimplex Best = S;
        double BestDist = -1.0;
        const int32 Edges[3][2] = {{IA, IB}, {IA, IC}, {IB, IC}};
        for (const auto& Edge : Edges)
        {
            FSimplex Trial = S;
            SolveSegment(Trial, Edge[0], Edge[1]);
            const double Dist = Trial.Closest().SizeSquared();
            if (BestDist < 0.0 || Dist < BestDist)
            {
                BestDist = Dist;
                Best = Trial;
            }
        }
        S = Best;
        return;
    }
    const double V = VB / Sum, W = VC / Sum;
    S.Keep({{IA, 1.0 - V - W}, {IB, V}, {IC, W}});
}

// False when the origin is inside the tetrahedron. A (nearly) flat tetrahedron never contains it: its
// faces are all tried instead, so rounding cannot report an intersection that is not there.
bool SolveTetrahedron(FSimplex& S)
{
    double Scale = 1.0;
    for (int32 I = 0; I < 4; ++I)
        Scale = std::max({Scale, std::abs(S.V[I].W.X), std::abs(S.V[I].W.Y), std::abs(S.V[I].W.Z)});
    const double FlatTolerance = 1e-9 * Scale;
    // Faces with the vertex opposite each.
    const int32 Faces[4][4] = {{0, 1, 2, 3}, {0, 2, 3, 1}, {0, 3, 1, 2}, {1, 3, 2, 0}};
    bool bOutside[4] = {};
    bool bFlat = false;
    for (int32 F = 0; F < 4; ++F)
    {
        const FDVec& P0 = S.V[Faces[F][0]].W;
        const FDVec Normal = (S.V[Faces[F][1]].W - P0).Cross(S.V[Faces[F][2]].W - P0);
        const double Length = std::sqrt(Normal.SizeSquared());
        if (Length <= 1e-30)
        {
            bFlat = true;
            break;
        }
        const double HeightOrigin = (-P0).Dot(Normal) / Length;
        const double HeightOpposite = (S.V[Faces[F][3]].W - P0).Dot(Normal) / Length;
        if (std::abs(HeightOpposite) <= FlatTolerance)
        {
            bFlat = true;
            break;
        }
        // The face is a candidate when the origin and the opposite vertex lie on different sides,
        // for example at heights -2 and 3, or when the origin is almost on its plane.
        bOutside[F] = HeightOrigin * HeightOpposite <= 0.0 || std::abs(HeightOrigin) <= FlatTolerance;
    }
    FSimplex Best = S;
    double BestDist = -1.0;
    for (int32 F = 0; F < 4; ++F)
    {
        if (!bFlat && !bOutside[F])
            continue;
        FSimplex Trial = S;
        SolveTriangle(Trial, Faces[F][0], Faces[F][1], Faces[F][2]);
        const double Dist = Trial.Closest().SizeSquared();
        if (BestDist < 0.0 || Dist < BestDist)
        {
            BestDist = Dist;
            Best = Trial;
        }
    }
    if (BestDist < 0.0)
        return false;
    S = Best;
    return true;
}

// Distance between the cores of A and B (convex point, segment or box) by GJK. Returns -1 when they
// intersect.
} // namespace

double CollisionCores::GjkDistance(const FCoreSupport& CoreA, const FCoreSupport& CoreB, FDVec& OutA,
                                   FDVec& OutB)
{
    auto Support = [&](const FDVec& Dir)
    {
        FSimplexVertex Vertex;
        Vertex.A = CoreA.Support(Dir);
        Vertex.B = CoreB.Support(-Dir);
        Vertex.W = Vertex.A - Vertex.B;
        return Vertex;
    };

    FSimplex S;
    FDVec Initial = CoreA.C - CoreB.C;
    if (Initial.SizeSquared() <= 1e-24)
        Initial = FDVec(1.0, 0.0, 0.0);
    S.V[0] = Support(-Initial);
    S.L[0] = 1.0;
    S.N = 1;
    FDVec V = S.V[0].W;

    for (int32 Iteration = 0; Iteration < 64; ++Iteration)
    {
        const double VV = V.SizeSquared();
        if (VV <= 1e-18)
            return -1.0;
        // This support point minimises the dot product with V over A - B, which bounds how much
        // closer the origin can get. With V = (3, 0, 0) and W.W = (3, 1, 0), the gap is 9 - 9 = 0
        // and the distance 3 is final.
        const FSimplexVertex W = Support(-V);
        // No support point gets closer than the current one: converged.
        if (VV - V.Dot(W.W) <= 1e-10 * VV + 1e-18)
            break;
        // A vertex already held cannot bring progress and would only make the next simplex
        // degenerate.
        bool bDuplicate = false;
        for (int32 I = 0; I < S.N; ++I)
            bDuplicate |= (S.V[I].W - W.W).SizeSquared() <= 1e-24;
        if (bDuplicate)
            break;

        const FSimplex Previous = S;
        // There is room for it, as the solvers leave at most three vertices. Its weight is set
        // when the solver calls Keep.
        S.V[S.N++] = W;
        bool bOutside = true;
        switch (S.N)
        {
        case 2:
            SolveSegment(S, 0, 1);
            break;
        case 3:
            SolveTriangle(S, 0, 1, 2);
            break;
        default:
            bOutside = SolveTetrahedron(S);
            break;
        }
        if (!bOutside)
            return -1.0;
        const FDVec NewV = S.Closest();
        if (NewV.SizeSquared() >= VV)
        {
            // No progress (rounding): keep the previous, better simplex.
            S = Previous;
            break;
        }
        V = NewV;
    }

    // W is A - B at each vertex, so the same weights give a point on each core, and PA - PB is the
    // simplex's closest point.
    FDVec PA, PB;
    for (int32 I = 0; I < S.N; ++I)
    {
        PA = PA + S.V[I].A * S.L[I];
        PB = PB + S.V[I].B * S.L[I];
    }
    // Written even when the result below is -1, unlike the early returns in the loop, which leave
    // both outputs alone.
    OutA = PA;
    OutB = PB;
    const double Dist = std::sqrt((PA - PB).SizeSquared());
    return Dist <= 1e-9 ? -1.0 : Dist;
}
