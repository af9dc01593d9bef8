/*
 * Holds constant name tables as UTF-16 text, indexed by slot and then language, or by language
 * alone for the reserved names. The header has to be included here: its extern declarations give
 * these const arrays external linkage, which they would otherwise lack. The position of a string
 * is its only key, so inserting or reordering an entry shifts the names of the languages or slots
 * after it.
 */
#include "DefaultNames.h"

// Languages in column order: English, French, FrenchCanadian, Spanish, Portuguese, German, Korean,
// Russian, Italian, Katakana. A line feed splits a name over the controller's two display lines.
const char16_t defaultProductNames[ZK4_PRODUCT_COUNT][ZK4_LANGUAGE_COUNT][ZK4_PRODUCT_NAME_SIZE] = {
    {u"French\nFries", u"Frites", u"Patates\n\tfrites", u"Papas\nFritas", u"Batata\nFrita", u"Kartoffel-\nstaebchen",
     u"감자튀김", u"Картофель\nфри", u"Patatine\nFritte", u"フライド\nポテト"},
    {u"Chicken\nLegs", u"Pilons de\nPoulet", u"Pilons de\nPoulet", u"Muslos de\nPollo", u"Coxas de\nFrango",
     u"Haehnchen\nKeulen", u"치킨\n드럼스틱", u"Куриные\nножки", u"Cosce di\nPollo", u"チキン\nレッグ"},
    {u"Chicken\nBurger", u"Burger au\nPoulet", u"Burger au\nPoulet", u"Burger de\nPollo", u"Burger de\nFrango",
     u"Chicken\nBurger", u"치킨버거", u"Бургер с\nкурицей", u"Burger di\nPollo", u"チキン\nバーガー"},
    {u"Fish\nSandwich", u"Sandwich\nPoisson", u"Sandwich\nPoisson", u"Sandwich\nPescado", u"Sanduiche\nde Peixe",
     u"Fisch-\nSandwich", u"생선\n샌드위치", u"Рыбный\nсэндвич", u"Panino al\nPesce", u"フィッシュ\nサンド"},
    {u"Corn Dog", u"Corn Dog", u"Pogo", u"Perro de\nMaiz", u"Cachorro\nde Milho", u"Corn Dog", u"콘도그", u"Корн-дог",
     u"Corn Dog", u"アメリカン\nドッグ"},
    {u"Fried\nShrimp", u"Crevettes\nFrites", u"Crevettes\nFrites", u"Camarones\nFritos", u"Camarao\nFrito",
     u"Garnelen\nfrittiert", u"새우튀김", u"Жареные\nкреветки", u"Gamberi\nFritti", u"エビフライ"},
    {u"Falafel", u"Falafels", u"Falafels", u"Falafel", u"Falafel", u"Falafel", u"팔라펠", u"Фалафель", u"Falafel",
     u"ファラフェル"},
    {u"Bacon\nStrips", u"Tranches\nde Bacon", u"Tranches\nde Bacon", u"Tiras\nde\nTocino", u"Tiras de\nBacon",
     u"Speck-\nstreifen", u"베이컨\n스트립", u"Полоски\nбекона", u"Bacon a\nStrisce", u"ベーコン"},
    {u"Egg Patty", u"Galette\nd'Oeuf", u"Galette\nd'Oeuf", u"Tortita\nde Huevo", u"Disco de\nOvo", u"Ei-Patty",
     u"에그패티", u"Яичная\nкотлета", u"Tortino di\nUova", u"エッグ\nパティ"},
    {u"Croissant", u"Croissant", u"Croissant", u"Croissant", u"Croissant", u"Croissant", u"크루아상", u"Круассан",
     u"Cornetto", u"クロワッサン"},
    {u"Fried Egg", u"Oeuf Frit", u"Oeuf Frit", u"Huevo\nFrito", u"Ovo Frito", u"Spiegelei", u"계란프라이", u"Яичница",
     u"Uovo\nFritto", u"目玉焼き"},
    {u"Donuts", u"Beignets", u"Beignes", u"Donas", u"Rosquinha", u"Donuts", u"도넛", u"Пончики", u"Ciambelle",
     u"ドーナツ"},
    {u"Waffle\nFries", u"Frites\nGaufrees", u"Frites\nGaufrees", u"Papas\nWaffle", u"Batata\nWaffle",
     u"Waffel-\npommes", u"와플\n감자튀김", u"Вафельная\nкартошка", u"Patatine\nWaffle", u"ワッフル\nポテト"},
};

// Slot 0 stays empty because it belongs to the all-recipes group; slots after the last row are
// zero-filled and so hold empty names. The compiler checks the field size in UTF-16 units, whereas
// a group name in the record is limited to 27 bytes of UTF-8: the eight Katakana characters of the
// last row already take 24.
const char16_t defaultMenuNames[ZK4_GROUP_SLOTS][ZK4_LANGUAGE_COUNT][ZK4_GROUP_NAME_SIZE] = {
    {},
    {u"BREAKFAST", u"PT-DEJNR", u"PT-DEJNR", u"DESAYUNO", u"CAFE MAN.", u"FRUHSTUCK", u"아침식사", u"ЗАВТРАК",
     u"COLAZIONE", u"朝食\nチキン"},
    {u"LUNCH", u"DEJEUNER", u"DEJEUNER", u"ALMUERZO", u"ALMOCO", u"MITTAG", u"점심식사", u"ОБЕД\u200B", u"PRANZO",
     u"ランチ"},
    {u"CHANGEOVER", u"CHANGMNT", u"CHANGMNT", u"CAMBIO", u"TROCAR", u"WECHSEL", u"전환", u"СМЕНАМЕНЮ", u"CAMBIO",
     u"チェンジオーバー"},
};

// The reserved-name check in GroupRules.cpp upper-cases only the typed text before it compares, so
// a reserved name has to be in upper case wherever its script has case.
const char16_t allRecipesNames[ZK4_LANGUAGE_COUNT][ZK4_GROUP_NAME_SIZE] = {
    u"ALL RECIPE", u"TOUTE RECETTE", u"TOUTE RECETTE", u"TODAS LAS RECETAS", u"TODA RECEITAS",
    u"ALLE REZEP", u"모든 레시피",   u"ВСЕ РЕЦЕПТЫ",   u"TUTTE LE RICETTE",  u"すべてのレシピ",
};
