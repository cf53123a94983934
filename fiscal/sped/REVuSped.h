#pragma once
// What every register block of the two SPED files (EFD ICMS/IPI and EFD Contribuições) shares: the
// block base TREVuSPED, the owning list of register records, the rule that puts a new record under
// the last of its parents, the opening, closing and list writers with their counters and write
// events, and the exact money fields.
//
// A block holds its registers as a tree of plain records and turns it into lines, one per record:
// |code|field|...|field| with the block's Delimitador. The field forms of the register tables map
// onto the line writer's fills:
//   T        LFill(text)                       T<n>   LFill(text, n)           T?, T<n>?  LFill(text, n, true)
//   N        LFill(whole, 0)                   N<n>   LFill(whole, n)          N?         LFill(whole, 0, true)
//   V<d>     LFill(number, 0, d)               V<d>?  LFill(number, 0, d, true) V<d>*     VLFill(variant, 0, d)
//   F<d>     DFill(number, d)                  F<d>?  DFill(number, d, true)   F<d>*      VDFill(variant, d)
//   Dt       LFill(date, "ddmmyyyy", true)     E      the code of the enumeration value (its conversion)
// Money (Currency) goes through the Currency fills of TREVuSPED, which never pass through a binary
// floating value.

#include "fiscal/common/dfe/NFeLista.h"
#include "fiscal/common/registers/REVuTXTClass.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Variant.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Failures of the SPED block writers.
class EREVuSPEDException : public Exception {
public:
    using Exception::Exception;
};

// A write event: receives the line (empty for the events before and after a register) and may
// replace it.
using TWriteRegistroEvent = std::function<void(std::string& ALinha)>;

// The three write events of one register, as the block holds them; any may be empty. The block
// keeps the handlers: this only points at them for the time of one write.
struct TEventosRegistro {
    const TWriteRegistroEvent* OnBefore = nullptr;
    const TWriteRegistroEvent* OnWrite = nullptr;
    const TWriteRegistroEvent* OnAfter = nullptr;
};

// An owning list of the records of one register, in the order they were added. Clearing or
// destroying the list destroys its records.
template <class T>
class TRegistroList : public TNFeLista<T> {
public:
    using Registro = T;

    TRegistroList() = default;
    TRegistroList(const TRegistroList&) = delete;
    TRegistroList& operator=(const TRegistroList&) = delete;

    // Puts `item` at `index`, destroying the record there before. Throws EListError when out of
    // range or when `item` is null.
    void SetItems(int index, std::unique_ptr<T> item) { this->SetItem(index, std::move(item)); }
};

// The parent message of a child record added while its parent's list is empty:
// "O registro 0175 deve ser filho do registro 0150, e não existe nenhum 0150 pai!".
std::string MensagemSemPai(std::string_view filho, std::string_view pai);

// Finds the record a new child record of `filho` goes under: at every level of the tree the last
// record of the list (the one added most recently). E is the block's exception class
// (EREVuSPEDFiscalException in EFD ICMS/IPI block 0, Exception where a file's Parts raise the
// plain class).
template <class E>
class TPaiRegistro {
public:
    // `filho`: the code of the register being added; `pai`: that of its immediate parent (texts
    // that outlive the finder, such as literals).
    TPaiRegistro(std::string_view filho, std::string_view pai) : m_filho(filho), m_pai(pai) {}

    // The last record of `lista`. Throws E with the parent message of `filho` and `pai` when the
    // list is empty, whichever level of the walk it is (a missing grandparent names the same
    // two registers), so nothing is attached.
    template <class TLista>
    typename TLista::Registro& Ultimo(TLista& lista) const
    {
        if (lista.Count() == 0) throw E(MensagemSemPai(m_filho, m_pai));
        return lista.Items(lista.Count() - 1);
    }

private:
    std::string_view m_filho;
    std::string_view m_pai;
};

// The opening register of a block: whether the block has data. TIndMov is the file's own
// enumeration, whose first value (0) means a block with data in both files. `inicial` is the
// value a new opening record starts with (EFD ICMS/IPI opening records of blocks with lists start
// without data; those of EFD Contribuições, and 9001, with data).
template <class TIndMov>
class TOpenBlocosBase {
public:
    explicit TOpenBlocosBase(TIndMov inicial = TIndMov{}) : IND_MOV(inicial) {}

    TIndMov IND_MOV;
};

// How a block's opening register is written.
enum class TEscritaBloco {
    UmaPassagem,  // once per file: the opening line, then the whole tree
    EmPassagens   // several times per file, each pass writing what was added since the last one
};

// The base of every register block: a line writer with the period of the file and whether the
// block has been written. A block creates its registers in its constructor and keeps them until
// LimpaRegistros or its destruction.
class TREVuSPED : public TREVuTXTClass {
public:
    TREVuSPED() = default;
    virtual ~TREVuSPED() = default;
    TREVuSPED(const TREVuSPED&) = delete;
    TREVuSPED& operator=(const TREVuSPED&) = delete;

    TDateTime DT_INI;      // first day of the period of the file
    TDateTime DT_FIN;      // last day of the period
    bool Gravado = false;  // the block's lines have gone to the file (set by the file component)

    // Leaves the block as new: its registers freed and created afresh (counters and closing count
    // at 0), Conteudo empty. The period, Gravado, the settings and the event handlers stay.
    virtual void LimpaRegistros();

    using TREVuTXTClass::DFill;
    using TREVuTXTClass::LFill;
    // A money value by the number form, exactly: with a mask other than "#" in force (`mascara`,
    // else CurMascara), the value by the mask with the writer's separators (FormatSettings: the
    // decimal comma); with "#" or none, `decimal` places rounded half away from zero, the separator
    // removed, filled on the left to `size`. With `nulo` a zero gives the delimiter alone.
    std::string LFill(Currency value, int size, int decimal = 2, bool nulo = false, char caracter = '0',
                      std::string_view mascara = {});
    // A money value with `decimal` places, rounded half away from zero, and the comma, exactly.
    std::string DFill(Currency value, int decimal = 2, bool nulo = false);
    // The number LFill of a variant, a Currency one exactly; a null variant gives the delimiter
    // alone. Throws EREVuTXTClassErro when the variant holds no number.
    std::string VLFill(const Variant& value, int size, int decimal = 2, char caracter = '0',
                       std::string_view mascara = {});
    // DFill of a variant, a Currency one exactly; a null variant gives the delimiter alone.
    std::string VDFill(const Variant& value, int decimal = 2);

protected:
    // Slots of LimpaRegistros: create the block's registers, free them. Empty here.
    virtual void CriaRegistros() {}
    virtual void LiberaRegistros() {}

    // The opening line |X001|IND_MOV| of `codigo` ("0001", "C001"), IND_MOV as its ordinal, added
    // and counted in `qtdLin`. In passes the line is written and counted only while `qtdLin` is
    // still 0. Returns whether the block has data (IND_MOV 0), so the caller writes its tree; in
    // passes it then clears the document lists it has written, so the next pass finds only what
    // was added since.
    template <class TIndMov>
    bool WriteAbertura(std::string_view codigo, TIndMov indMov, int& qtdLin,
                       TEscritaBloco modo = TEscritaBloco::UmaPassagem)
    {
        if (modo == TEscritaBloco::UmaPassagem || qtdLin == 0) {
            Add(LFill(codigo) + LFill(static_cast<int>(indMov), 0));
            ++qtdLin;
        }
        return static_cast<int>(indMov) == 0;
    }

    // The closing line |X990|QTD_LIN_X|: `qtdLin` grows by 1 first, so the line counts itself.
    void WriteFechamento(std::string_view codigo, int& qtdLin, const TEventosRegistro& eventos = {});

    // A register held once: Before, its line through On (an emptied line is dropped but still
    // counted), 1 added to `qtdLin` and to `contador` (when given), `filhos`, After. The caller
    // has run the checks and built the line.
    template <class FFilhos>
    void WriteUnico(std::string linha, int& qtdLin, int* contador, const TEventosRegistro& eventos, FFilhos filhos)
    {
        AddLinhaEvento(eventos.OnBefore);
        AddLinhaRegistro(std::move(linha), eventos.OnWrite);
        ++qtdLin;
        if (contador) ++*contador;
        filhos();
        AddLinhaEvento(eventos.OnAfter);
    }
    void WriteUnico(std::string linha, int& qtdLin, int* contador = nullptr, const TEventosRegistro& eventos = {})
    {
        WriteUnico(std::move(linha), qtdLin, contador, eventos, [] {});
    }

    // A register list, depth first: Before once; for every record in order `linha(record)` (which
    // runs the record's checks and gives its line), the line through On, `filhos(record)`, 1 added
    // to `qtdLin`; After once; then `contador` (when given) grows by the list's count. An emptied
    // line is dropped but still counted.
    template <class TLista, class FLinha, class FFilhos>
    void WriteLista(TLista& lista, int& qtdLin, int* contador, FLinha linha, FFilhos filhos,
                    const TEventosRegistro& eventos = {})
    {
        AddLinhaEvento(eventos.OnBefore);
        for (auto& registro : lista) {
            AddLinhaRegistro(linha(registro), eventos.OnWrite);
            filhos(registro);
            ++qtdLin;
        }
        AddLinhaEvento(eventos.OnAfter);
        if (contador) *contador += lista.Count();
    }
    // The same for a register without children.
    template <class TLista, class FLinha>
    void WriteLista(TLista& lista, int& qtdLin, int* contador, FLinha linha, const TEventosRegistro& eventos = {})
    {
        WriteLista(lista, qtdLin, contador, linha, [](auto&) {}, eventos);
    }

    // Calls a Before or After event with an empty text and adds what it leaves, when anything, as
    // a line of its own (closing delimiter appended), counted nowhere.
    void AddLinhaEvento(const TWriteRegistroEvent* evento);
    // Adds a register's line (closing delimiter appended) after the On event has had it.
    void AddLinhaRegistro(std::string linha, const TWriteRegistroEvent* onWrite);
};
