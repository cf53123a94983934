#pragma once
// Amounts of money (or weights) written out in words, as printed on cheques, in Brazilian
// Portuguese, Spanish, English or a custom language whose unit names the caller sets.

#include <array>
#include <memory>
#include <string>

// What the number counts: currency, dollars, or kilograms and grams.
enum class TREVuExtensoFormato { extPadrao, extDolar, extQuilo };
enum class TREVuExtensoIdioma { idiCustom, idiPortuguesBr, idiEspanhol, idiIngles };

// The words of one language and the rule that joins them.
class TREVuExtensoIdiomaClass {
public:
    virtual ~TREVuExtensoIdiomaClass() = default;

    std::string StrZero, StrInteiro, StrInteiros, StrDecimal, StrDecimais, Conjuncao, Preposicao;
    bool ZeroAEsquerda = true;

    TREVuExtensoFormato Formato() const noexcept { return m_formato; }
    // Stores a different format and loads its unit names.
    void SetFormato(TREVuExtensoFormato f);

    // The words of `aValor` (up to 999,999,999,999.99; rounded to 2 places, 3 for kilograms, by
    // the ABNT rule). Throws Exception "Valor acima do permitido" above that.
    virtual std::string TraduzValor(double aValor);
    // Format extPadrao, the seven strings empty, ZeroAEsquerda on.
    virtual void Clear();

protected:
    // Builds the object: Clear, then the subclass's words (call Iniciar from its constructor).
    TREVuExtensoIdiomaClass() = default;
    void Iniciar();
    virtual void CarregarPalavras() = 0;
    virtual void CarregarPadrao() = 0;
    virtual void CarregarDolar() = 0;
    virtual void CarregarQuilo() = 0;
    void CarregarFormato();
    std::string GrupoPorExtenso(int grupo) const;
    std::string InteiroPorExtenso(long long valor, bool temFracao) const;

    std::array<std::string, 9> m_unidades;   // 1 to 9
    std::array<std::string, 10> m_dezenas1;  // 10 to 19
    std::array<std::string, 8> m_dezenas;    // 20 to 90
    std::array<std::string, 10> m_centenas;  // exactly 100, then 100-199 .. 900-999
    std::array<std::string, 3> m_gruposSingular;  // billion, million, thousand
    std::array<std::string, 3> m_gruposPlural;

private:
    TREVuExtensoFormato m_formato = TREVuExtensoFormato::extPadrao;
};

class TREVuExtensoIdiomaPTBr : public TREVuExtensoIdiomaClass {
public:
    TREVuExtensoIdiomaPTBr() { Iniciar(); }
    // As the base; with currency, 1000 to 1999 begin with "Hum" in place of "Um".
    std::string TraduzValor(double aValor) override;

protected:
    void CarregarPalavras() override;
    void CarregarPadrao() override;
    void CarregarDolar() override;
    void CarregarQuilo() override;
};

class TREVuExtensoIdiomaES : public TREVuExtensoIdiomaClass {
public:
    TREVuExtensoIdiomaES() { Iniciar(); }

protected:
    void CarregarPalavras() override;
    void CarregarPadrao() override;
    void CarregarDolar() override;
    void CarregarQuilo() override;
};

class TREVuExtensoIdiomaEN : public TREVuExtensoIdiomaClass {
public:
    TREVuExtensoIdiomaEN() { Iniciar(); }

protected:
    void CarregarPalavras() override;
    void CarregarPadrao() override;
    void CarregarDolar() override;
    void CarregarQuilo() override;
};

// Portuguese words with unit names left to the caller (empty at first).
class TREVuExtensoIdiomaCustom : public TREVuExtensoIdiomaClass {
public:
    TREVuExtensoIdiomaCustom() { Iniciar(); }

protected:
    void CarregarPalavras() override;
    void CarregarPadrao() override {}
    void CarregarDolar() override {}
    void CarregarQuilo() override {}
};

// The cheque-printing component: assign Valor, read Texto.
class TREVuExtenso {
public:
    TREVuExtenso();

    // Assigning stores the value and sets Texto to its words (also for the same value). Throws
    // Exception "Valor acima do permitido" for values above 999,999,999,999.99 (Texto is kept).
    double Valor() const noexcept { return m_valor; }
    void SetValor(double v);
    // The words of Valor.
    const std::string& Texto() const noexcept { return m_texto; }

    // Unit names. Reading: in the custom language the component's own copy, otherwise the
    // language's. Writing a new value switches a built-in language to the custom one, stores the
    // name and sets Valor to 0.
    std::string StrMoeda() const;
    std::string StrMoedas() const;
    std::string StrCentavo() const;
    std::string StrCentavos() const;
    void SetStrMoeda(const std::string& v);
    void SetStrMoedas(const std::string& v);
    void SetStrCentavo(const std::string& v);
    void SetStrCentavos(const std::string& v);

    // "Zero" before a value below one unit; writing also sets Valor to 0.
    bool ZeroAEsquerda() const noexcept { return m_idioma->ZeroAEsquerda; }
    void SetZeroAEsquerda(bool v);
    // What the value counts; writing reloads the unit names and sets Valor to 0.
    TREVuExtensoFormato Formato() const noexcept { return m_idioma->Formato(); }
    void SetFormato(TREVuExtensoFormato f);
    // The language; a different one replaces the language object and sets Valor to 0.
    TREVuExtensoIdioma Idioma() const noexcept { return m_tipoIdioma; }
    void SetIdioma(TREVuExtensoIdioma i);

    // Valor 0, Texto empty, the custom language afresh.
    void Clear();
    // Sets Formato, then Valor, and returns Texto.
    std::string ValorToTexto(double aValor, TREVuExtensoFormato aFormato = TREVuExtensoFormato::extPadrao);

private:
    enum class TNome { Moeda, Moedas, Centavo, Centavos };
    void SetNome(TNome qual, const std::string& v);
    std::string& Copia(TNome qual);
    std::string& NoIdioma(TNome qual);

    std::unique_ptr<TREVuExtensoIdiomaClass> m_idioma;
    TREVuExtensoIdioma m_tipoIdioma = TREVuExtensoIdioma::idiCustom;
    double m_valor = 0;
    std::string m_texto;
    std::string m_strMoeda, m_strMoedas, m_strCentavo, m_strCentavos;
};
