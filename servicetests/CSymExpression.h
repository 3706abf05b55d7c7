#pragma once
// The formulas of the summary reports: a small arithmetic language with
// named constants, one-argument functions and named variables. Parse turns
// a formula's narrow text into a tree of shared, unchangeable nodes through
// a name-resolution context; Evaluate computes it to a double.

#include <cstdint>
#include <string>

#include "foundation/CStr.h"

class CSymExpressionContext;

// The base of every node: a reference count (1 after construction), then
// Evaluate and the destructor.
class CSymExpressionImp {
public:
    CSymExpressionImp() = default;
    CSymExpressionImp(const CSymExpressionImp&) = delete;
    CSymExpressionImp& operator=(const CSymExpressionImp&) = delete;
    // Sets the flag on a domain error; never clears it.
    virtual double Evaluate(CSymExpressionContext& context, uint8_t& error) const = 0;
    virtual ~CSymExpressionImp() = default;

    void AddRef() { ++m_refs; }
    void Release()
    {
        if (--m_refs == 0)
            delete this;
    }

private:
    int32_t m_refs = 1;
};

// A handle to a node: copies share the node.
class CSymExpression {
public:
    CSymExpression() = default;
    // Takes over the node's first reference.
    explicit CSymExpression(CSymExpressionImp* node) : m_node(node) {}
    CSymExpression(const CSymExpression& other) : m_node(other.m_node)
    {
        if (m_node)
            m_node->AddRef();
    }
    CSymExpression& operator=(const CSymExpression& other)
    {
        if (other.m_node)
            other.m_node->AddRef();
        if (m_node)
            m_node->Release();
        m_node = other.m_node;
        return *this;
    }
    ~CSymExpression()
    {
        if (m_node)
            m_node->Release();
    }

    // Clears the flag and the message, then parses the whole text; every
    // problem adds one line (text and "\n") and sets the flag.
    static CSymExpression Parse(const char* text, CSymExpressionContext& context, uint8_t& error, CStr& message);
    // 0 and the flag for an empty handle.
    double Evaluate(CSymExpressionContext& context, uint8_t& error) const;
    bool IsEmpty() const { return m_node == nullptr; }
    const CSymExpressionImp* GetNode() const { return m_node; }

private:
    CSymExpressionImp* m_node = nullptr;
};

class CSymExpressionImpConst : public CSymExpressionImp {
public:
    explicit CSymExpressionImpConst(double value) : m_value(value) {}
    double Evaluate(CSymExpressionContext&, uint8_t&) const override { return m_value; }
    double GetValue() const { return m_value; }

private:
    double m_value;
};

class CSymExpressionImpUnary : public CSymExpressionImp {
public:
    enum EOp : int32_t { Negate = 0, Log = 1, Exp = 2 };
    CSymExpressionImpUnary(int32_t op, CSymExpression operand) : m_op(op), m_operand(operand) {}
    double Evaluate(CSymExpressionContext& context, uint8_t& error) const override;

private:
    int32_t m_op;
    CSymExpression m_operand;
};

class CSymExpressionImpBinary : public CSymExpressionImp {
public:
    enum EOp : int32_t { Multiply = 0, Divide = 1, Add = 2, Subtract = 3, Power = 4 };
    CSymExpressionImpBinary(int32_t op, CSymExpression left, CSymExpression right)
        : m_op(op), m_left(left), m_right(right)
    {
    }
    double Evaluate(CSymExpressionContext& context, uint8_t& error) const override;

private:
    int32_t m_op;
    CSymExpression m_left;
    CSymExpression m_right;
};

// Name resolution: the base knows the constant pi and the functions exp and
// log. Names are compared byte by byte.
class CSymExpressionContext {
public:
    virtual ~CSymExpressionContext() = default;
    virtual bool IsConstant(const char* name);
    virtual CSymExpression GetConstant(const char* name);
    virtual bool IsFunction(const char* name);
    virtual CSymExpression MakeFunction(const char* name, CSymExpression argument);
};

// The parser's limits: the depth of its stack and the longest name.
namespace NSymExpression {
constexpr int StackDepth = 32;
constexpr int MaxNameLength = 255;
} // namespace NSymExpression
