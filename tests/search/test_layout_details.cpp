// The product layout for product records and box results.

#include "search/LayoutDetails.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Quorvik;

namespace {

TProductSnapshot Can()
{
    TProductSnapshot Product;
    Product.Id = 7;
    Product.Name = QStringLiteral("Банка");
    Product.ProductType = 1;
    Product.LengthMm = 60;
    Product.DiameterMm = 58;
    Product.HeightMm = 100;
    Product.GapLengthMm = 2;
    Product.AllowBottom = true;
    return Product;
}

TBoxResult Box(double L, double W, double H)
{
    TBoxResult Result;
    Result.LengthMm = L;
    Result.WidthMm = W;
    Result.HeightMm = H;
    return Result;
}

} // namespace

TEST(LayoutDetails, CopiesEveryLayoutField)
{
    TProductSnapshot Product;
    Product.ProductType = 8;
    Product.LengthMm = 1;
    Product.WidthMm = 2;
    Product.HeightMm = 3;
    Product.DiameterMm = 4;
    Product.WeightGram = 5;
    Product.GapLengthMm = 6;
    Product.GapWidthMm = 7;
    Product.GapHeightMm = 8;
    Product.InsertHeightMm = 9;
    Product.AllowBottom = true;
    Product.AllowEdge = false;
    Product.AllowEnd = true;
    Product.GridPacking = true;
    Product.MinItemsPerBox = 10;
    Product.MaxItemsPerBox = 11;
    Product.MaxHeightGapMm = 12;
    Product.MaxBoxWeightKg = 13;
    Product.Multiplicity = 14;
    const TLayoutProduct Layout = ToLayoutProduct(Product);
    EXPECT_EQ(Layout.ProductType, 8);
    EXPECT_EQ(Layout.LengthMm, 1);
    EXPECT_EQ(Layout.WidthMm, 2);
    EXPECT_EQ(Layout.HeightMm, 3);
    EXPECT_EQ(Layout.DiameterMm, 4);
    EXPECT_EQ(Layout.WeightGram, 5);
    EXPECT_EQ(Layout.GapLengthMm, 6);
    EXPECT_EQ(Layout.GapWidthMm, 7);
    EXPECT_EQ(Layout.GapHeightMm, 8);
    EXPECT_EQ(Layout.InsertHeightMm, 9);
    EXPECT_TRUE(Layout.AllowBottom);
    EXPECT_FALSE(Layout.AllowEdge);
    EXPECT_TRUE(Layout.AllowEnd);
    EXPECT_TRUE(Layout.GridPacking);
    EXPECT_EQ(Layout.MinItemsPerBox, 10);
    EXPECT_EQ(Layout.MaxItemsPerBox, 11);
    EXPECT_EQ(Layout.MaxHeightGapMm, 12);
    EXPECT_EQ(Layout.MaxBoxWeightKg, 13);
    EXPECT_EQ(Layout.Multiplicity, 14);
}

TEST(LayoutDetails, ItemsOfAProductInABox)
{
    // 58 mm cans with a 2 mm gap pack as 60 mm circles: 30 in 400 × 300, two layers of 100 in 210.
    const TProductSnapshot Product = Can();
    const TBoxResult Result = Box(400, 300, 210);
    int PlaneCount = 0, Layers = 0;
    QString Orientation = QStringLiteral("stale");
    EXPECT_EQ(CalculateLayoutDetails(&Product, &Result, PlaneCount, Layers, Orientation), 60);
    EXPECT_EQ(PlaneCount, 30);
    EXPECT_EQ(Layers, 2);
    EXPECT_EQ(Orientation, QStringLiteral("на дно"));
}

TEST(LayoutDetails, MissingProductOrBoxGivesNothing)
{
    const TProductSnapshot Product = Can();
    const TBoxResult Result = Box(400, 300, 210);
    int PlaneCount = 3, Layers = 3;
    QString Orientation = QStringLiteral("на ребро");
    EXPECT_EQ(CalculateLayoutDetails(&Product, nullptr, PlaneCount, Layers, Orientation), 0);
    EXPECT_EQ(PlaneCount, 0);
    EXPECT_EQ(Layers, 0);
    EXPECT_TRUE(Orientation.isEmpty());
    Orientation = QStringLiteral("на ребро");
    EXPECT_EQ(CalculateLayoutDetails(nullptr, &Result, PlaneCount, Layers, Orientation), 0);
    EXPECT_TRUE(Orientation.isEmpty());
    EXPECT_EQ(ProductVolume(nullptr), 0);
    EXPECT_EQ(EffectiveFillPercent(&Product, 10, nullptr), 0);
}

TEST(LayoutDetails, VolumeAndFill)
{
    // The volume uses the raw diameter, without the gap.
    const TProductSnapshot Product = Can();
    const double Volume = std::numbers::pi * 58 * 58 / 4 * 100;
    EXPECT_NEAR(ProductVolume(&Product), Volume, 1e-6);
    const TBoxResult Result = Box(400, 300, 210);
    EXPECT_NEAR(EffectiveFillPercent(&Product, 60, &Result), Volume * 60 / (400.0 * 300 * 210) * 100, 1e-9);
}

TEST(LayoutDetails, LayerBoundTextWithTheBestKnownPatterns)
{
    // 12 × 5 items in 57 × 44: 41 reach Barnes's bound, the layer is proven best.
    TProductSnapshot Block;
    Block.ProductType = 2;
    Block.LengthMm = 12;
    Block.WidthMm = 5;
    Block.HeightMm = 30;
    Block.AllowBottom = true;
    const TBoxResult Tight = Box(57, 44, 30);
    EXPECT_EQ(LayerBoundText(&Block, &Tight, ELayerPatterns::lpBest, false),
              QStringLiteral("Слой: 41 шт., доказано наилучшее."));
    // 60 mm circles in 400 × 300 stay below the density bound: the bound is named.
    const TProductSnapshot Product = Can();
    const TBoxResult Result = Box(400, 300, 100);
    const int Count = CountLayerCircles(ELayerPatterns::lpBest, 400, 300, 60);
    const int Bound = CircleLayerBound(400, 300, 60);
    ASSERT_GT(Bound, Count);
    EXPECT_EQ(LayerBoundText(&Product, &Result, ELayerPatterns::lpBest, false),
              QStringLiteral("Слой: %1 шт., верхняя граница %2.").arg(Count).arg(Bound));
    // The legacy packers keep their texts; no box, no text.
    EXPECT_TRUE(LayerBoundText(&Block, &Tight, ELayerPatterns::lpLegacy, false).isEmpty());
    EXPECT_TRUE(LayerBoundText(&Product, &Result, ELayerPatterns::lpLegacy, false).isEmpty());
    EXPECT_TRUE(LayerBoundText(&Product, nullptr, ELayerPatterns::lpBest, false).isEmpty());
}
