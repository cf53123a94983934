#pragma once
// Tax-rule formulas and rates: the formula evaluator, the five item-amount routines that put an
// item's amounts into a formula, and the small tax helpers of the document screens.

#include "platform/rtl/Currency.h"
#include "platform/rtl/Exception.h"

#include <string>
#include <string_view>

// A formula that names a factor the evaluator does not know; the message names it.
class EFormulaError : public Exception {
public:
    using Exception::Exception;
};

// Evaluates an arithmetic formula (+ - * /, parentheses, signs, numbers with "." as decimal
// point; blanks anywhere) and writes the result with exactly `decimais` places, a comma and no
// grouping ("180,000000"). Text after the formula's end is ignored. A division by zero gives
// "NAN" or "INF". A blank formula gives 0. Throws EFormulaError naming a factor that is no number,
// parenthesis or sign (a variable left in the formula, a stray symbol, a missing operand).
std::string CalculaFormula(std::string_view formula, int decimais);

// The item amounts put into a tax-rule formula (variable names, case ignored, replaced by the
// amounts), evaluated and rounded, ties to even. A result that is no number gives 0. They throw
// EFormulaError for a factor the formula leaves unknown. VLP is VBP + FRETE + SEG + OUTRO - DESC.
// ICMS value, 2 places.
Currency CalculaFormulaICMS(std::string_view formula, Currency BCICMS, Currency BCSTICMS, Currency ALICMS,
                            Currency ALSTICMS, Currency PICMS, Currency PSTICMS, Currency RED, Currency CARGA);
// ICMS-ST value, 2 places (FRETE, DESC, SEG and OUTRO only make up VLP).
Currency CalculaFormulaICMSST(std::string_view formula, Currency VBP, Currency FRETE, Currency DESC, Currency SEG,
                              Currency OUTRO, Currency VLRIPI, Currency PICMS, Currency PSTICMS, Currency BCICMS,
                              Currency BCSTICMS, Currency ALICMS, Currency ALSTICMS);
// ICMS base, 3 places.
Currency CalculaFormulaBCICMS(std::string_view formula, Currency ALICMS, Currency ALSTICMS, Currency VBP,
                              Currency PICMS, Currency PSTICMS, Currency RED, Currency CARGA, Currency FRETE,
                              Currency DESC, Currency SEG, Currency OUTRO, Currency VLRIPI);
// ICMS-ST base, 3 places; DESC, OUTRO, FRETE and SEG are first rounded to 3 places, the others to 2.
Currency CalculaFormulaBCICMSST(std::string_view formula, Currency VLICMS, Currency VLSTICMS, Currency ALICMS,
                                Currency ALSTICMS, Currency VBP, Currency PICMS, Currency PSTICMS, Currency RED,
                                Currency CARGA, Currency FRETE, Currency DESC, Currency SEG, Currency OUTRO,
                                Currency VLRIPI);
// IPI base, 3 places.
Currency CalculaFormulaBCIPI(std::string_view formula, Currency VBP, Currency FRETE, Currency DESC, Currency SEG,
                             Currency OUTRO);

// base x percentual / 100, rounded to 2 places, ties to even.
Currency AplicaPercentual(Currency base, Currency percentual);

// The five formulas of a tax rule's line, with the rates and reference values they take besides the
// item's amounts (ICMS and ICMS-ST reference values, base reduction, tax load, ICMS, ICMS-ST and IPI
// rates).
struct TRegraFormulas {
    std::string BaseIPI, BaseICMS, ValorICMS, BaseICMSST, ValorICMSST;
    Currency PICMS, PSTICMS, RED, CARGA, ALICMS, ALSTICMS, ALIPI;
};
// An item's gross value and its discount, freight, insurance and other charges.
struct TValoresFormulas {
    Currency VBP, DESC, FRETE, SEG, OUTRO;
};
// What the formulas give: IPI, ICMS and ICMS-ST bases and values.
struct TTributosFormulas {
    Currency BaseIPI, ValorIPI, BaseICMS, ValorICMS, BaseICMSST, ValorICMSST;
};
// The IPI base and value (rate x base), the ICMS base and value, then the ICMS-ST value and the
// ICMS-ST base, which sees the ST value just worked out; `semIPIeST` (the consumer's paper model
// "02") leaves IPI and ICMS-ST at 0. BCSTICMS stands for 0 in the value formulas. Throws
// EFormulaError naming the formula that does not evaluate ("Fórmula da base do ICMS ...").
TTributosFormulas CalculaTributosFormulas(const TRegraFormulas& regra, const TValoresFormulas& item, bool semIPIeST);

// An item's share of a document's charge: `valor` x `totalItem` / `totalBase`, rounded to 2 places,
// ties to even; 0 when the base is 0 and when the share would be negative.
Currency ParteRateio(Currency valor, Currency totalItem, Currency totalBase);

// The approximate-tax note of an item (" Tributos aprox. R$22,2FONTE IBPT (24.1.A)"): the total
// rounded to 2 places in the general form, and the version of the table.
std::string TextoTributosAproximados(Currency total, std::string_view versao);
// The fiscal printer's tax code of an ICMS CST or CSOSN: "TT", "FF", "II", "NN" or "N". Throws
// EConvertError when the text is not an integer.
std::string CSTParaSituacaoTributaria(std::string_view cst);
// The interstate ICMS rate from `origem` to `destino` (states, "EX" abroad; case ignored): 4 abroad;
// 12 from any state outside PR, RJ, SP, RS and SC; from those, 12 to MG, PR, RS, RJ, SC and SP and 7
// to the other states. A destination outside the list gives 0.
Currency AliquotaICMSInterestadual(std::string_view origem, std::string_view destino);
// True for a tax-benefit code with letters and a number above zero ("SP000001", "sp.123456").
bool ValidaCodigoBeneficio(std::string_view codigo);
